#include "calendar/caldav/dav_xml.h"

#include <QXmlStreamReader>

#include "calendar/caldav/caldav_error.h"

namespace caldav {
namespace {

// Deeper than any WebDAV reply; a guard against a reply built to exhaust the stack.
constexpr int kMaxDepth = 32;

CaldavError Malformed(const QString& why) {
  return CaldavError(ErrorKind::NotCaldav, "unreadable reply: " + why.toStdString());
}

// Reads the element whose start the reader stands on, up to its end.
XmlElement ReadElement(QXmlStreamReader& reader, int depth) {
  if (depth > kMaxDepth) throw Malformed(QStringLiteral("nested too deep"));
  XmlElement element{reader.namespaceUri().toString(), reader.name().toString(), {}, {}, {}};
  for (const QXmlStreamAttribute& attribute : reader.attributes()) {
    element.attributes.emplace_back(attribute.name().toString(), attribute.value().toString());
  }
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        element.children.push_back(ReadElement(reader, depth + 1));
        break;
      case QXmlStreamReader::Characters:
        element.text += reader.text();
        break;
      case QXmlStreamReader::EndElement:
        return element;
      default:
        break;
    }
  }
  throw Malformed(reader.errorString());
}

// "HTTP/1.1 404 Not Found" gives 404.
int StatusOf(const XmlElement* status) {
  if (status == nullptr) return 0;
  const QStringList words = status->text.simplified().split(u' ');
  return words.size() >= 2 ? words[1].toInt() : 0;
}

}  // namespace

bool XmlElement::Is(QStringView otherNs, QStringView otherName) const { return ns == otherNs && name == otherName; }

const XmlElement* XmlElement::Child(QStringView childNs, QStringView childName) const {
  for (const XmlElement& child : children) {
    if (child.Is(childNs, childName)) return &child;
  }
  return nullptr;
}

QString XmlElement::Attribute(QStringView attributeName) const {
  for (const auto& [key, value] : attributes) {
    if (key == attributeName) return value;
  }
  return {};
}

XmlElement ReadXml(const QByteArray& body) {
  QXmlStreamReader reader(body);
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement) return ReadElement(reader, 0);
  }
  throw Malformed(reader.hasError() ? reader.errorString() : QStringLiteral("no element"));
}

const XmlElement* DavEntry::Prop(QStringView ns, QStringView name) const {
  for (const PropStat& propStat : propStats) {
    if (propStat.status < 200 || propStat.status > 299) continue;
    for (const XmlElement& prop : propStat.props) {
      if (prop.Is(ns, name)) return &prop;
    }
  }
  return nullptr;
}

Multistatus ReadMultistatus(const QByteArray& body) {
  const XmlElement root = ReadXml(body);
  if (!root.Is(kDavNs, u"multistatus")) throw Malformed(QStringLiteral("not a multistatus"));
  Multistatus result;
  for (const XmlElement& child : root.children) {
    if (child.Is(kDavNs, u"sync-token")) result.syncToken = child.text.trimmed();
    if (!child.Is(kDavNs, u"response")) continue;
    DavEntry entry;
    entry.status = StatusOf(child.Child(kDavNs, u"status"));
    for (const XmlElement& part : child.children) {
      if (!part.Is(kDavNs, u"propstat")) continue;
      PropStat propStat{StatusOf(part.Child(kDavNs, u"status")), {}};
      if (const XmlElement* prop = part.Child(kDavNs, u"prop")) propStat.props = prop->children;
      entry.propStats.push_back(std::move(propStat));
    }
    // A response may name several resources that share one status.
    for (const XmlElement& part : child.children) {
      if (!part.Is(kDavNs, u"href")) continue;
      entry.href = part.text.trimmed();
      result.entries.push_back(entry);
    }
  }
  return result;
}

}  // namespace caldav
