// WebDAV replies read with QXmlStreamReader into a small element tree, by
// namespace and local name, so that whatever prefixes a server chooses read
// the same. A reply that is not well-formed XML, or nests deeper than any
// WebDAV reply does, is not from a CalDAV server.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

namespace caldav {

inline constexpr char16_t kDavNs[] = u"DAV:";
inline constexpr char16_t kCaldavNs[] = u"urn:ietf:params:xml:ns:caldav";
inline constexpr char16_t kCalendarServerNs[] = u"http://calendarserver.org/ns/";

struct XmlElement {
  QString ns;
  QString name;
  QString text;                                         // the element's own character data
  std::vector<std::pair<QString, QString>> attributes;  // by local name
  std::vector<XmlElement> children;

  bool Is(QStringView ns, QStringView name) const;
  // The first child of that name, or nullptr.
  const XmlElement* Child(QStringView ns, QStringView name) const;
  QString Attribute(QStringView name) const;
};

XmlElement ReadXml(const QByteArray& body);

struct PropStat {
  int status = 0;
  std::vector<XmlElement> props;
};

// One DAV:response of a multistatus.
struct DavEntry {
  QString href;    // as the server wrote it, still percent-encoded
  int status = 0;  // the response's own status, where it has one instead of properties
  std::vector<PropStat> propStats;

  // The property where the server gave it with a 2xx status, else nullptr.
  const XmlElement* Prop(QStringView ns, QStringView name) const;
};

struct Multistatus {
  std::vector<DavEntry> entries;
  QString syncToken;  // a sync-collection report's new token
};

Multistatus ReadMultistatus(const QByteArray& body);

}  // namespace caldav
