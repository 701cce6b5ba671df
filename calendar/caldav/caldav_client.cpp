/*
 * Builds CalDAV requests as XML bodies, sends them through the one DavTransport that Client::Impl
 * holds, and turns the multistatus answers into the header's plain structs. Impl keeps the
 * account's base URL with any user information removed. Every href the client hands out passes
 * through HrefOf, so one resource keeps one string form. Discover chains three lookups: the
 * principal from the first candidate address, that principal's calendar homes, then a depth-1
 * listing of each home. Writes carry If-Match or If-None-Match, so a 412 comes back as
 * PreconditionFailed instead of an error.
 */
#include "calendar/caldav/caldav_client.h"

#include <QCryptographicHash>
#include <QXmlStreamWriter>
#include <algorithm>
#include <initializer_list>

#include "calendar/caldav/caldav_error.h"
#include "calendar/caldav/dav_transport.h"
#include "calendar/caldav/dav_xml.h"

namespace caldav {
namespace {

// A namespace and local name pair, used both to write request elements and to look up properties
// in answers.
struct Name {
  QStringView ns;
  QStringView local;
};

// const, not constexpr: GCC cannot fold a QStringView's length when the
// sanitizers instrument pointer comparisons.
const Name kResourceType{kDavNs, u"resourcetype"};
const Name kGetEtag{kDavNs, u"getetag"};
const Name kCalendarData{kCaldavNs, u"calendar-data"};

// A request body whose root declares the three namespaces under short prefixes.
class Body final {
 public:
  // The namespaces are declared on the root before anything else, so every element below is
  // written with the D, C or CS prefix. The root stays open until Finish, whose writeEndDocument
  // closes it and any element still open.
  explicit Body(Name root) : writer_(&bytes_) {
    writer_.writeStartDocument();
    writer_.writeNamespace(QString::fromUtf16(kDavNs), QStringLiteral("D"));
    writer_.writeNamespace(QString::fromUtf16(kCaldavNs), QStringLiteral("C"));
    writer_.writeNamespace(QString::fromUtf16(kCalendarServerNs), QStringLiteral("CS"));
    Start(root);
  }
  void Start(Name name) { writer_.writeStartElement(name.ns.toString(), name.local.toString()); }
  void End() { writer_.writeEndElement(); }
  void Text(Name name, const QString& text) {
    writer_.writeTextElement(name.ns.toString(), name.local.toString(), text);
  }
  // One empty element per property inside D:prop, the form in which PROPFIND and REPORT ask for
  // properties by name.
  void Prop(std::initializer_list<Name> names) {
    Start({kDavNs, u"prop"});
    for (const Name& name : names) writer_.writeEmptyElement(name.ns.toString(), name.local.toString());
    End();
  }
  QByteArray Finish() {
    writer_.writeEndDocument();
    return bytes_;
  }

 private:
  // bytes_ is declared before writer_ so that it exists when writer_ is constructed with its
  // address.
  QByteArray bytes_;
  QXmlStreamWriter writer_;
};

// Searches depth-first through all descendants, not only direct children, so a name nested at any
// depth counts.
bool Contains(const XmlElement& element, QStringView ns, QStringView name) {
  for (const XmlElement& child : element.children) {
    if (child.Is(ns, name) || Contains(child, ns, name)) return true;
  }
  return false;
}

// An absent property gives an empty string, which is how CalendarCollection shows a ctag or
// sync-token the server keeps none of.
QString PropText(const DavEntry& entry, Name name) {
  const XmlElement* prop = entry.Prop(name.ns, name.local);
  return prop != nullptr ? prop->text.trimmed() : QString();
}

// The hrefs a property holds, such as a principal's calendar homes.
std::vector<QString> PropHrefs(const DavEntry& entry, Name name) {
  std::vector<QString> hrefs;
  if (const XmlElement* prop = entry.Prop(name.ns, name.local)) {
    for (const XmlElement& child : prop->children) {
      if (child.Is(kDavNs, u"href")) hrefs.push_back(child.text.trimmed());
    }
  }
  return hrefs;
}

// Any 2xx status counts as success.
bool IsSuccess(int status) { return status >= 200 && status <= 299; }

// An ETag goes back into a header: refuse one that would break out of it.
QByteArray HeaderValue(const std::string& etag) {
  for (const char c : etag) {
    // Bytes below 0x20 (CR, LF and tab among them) and DEL are refused. The cast keeps bytes of
    // 0x80 and above from reading as negative, so they pass.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      throw CaldavError(ErrorKind::NotCaldav, "an ETag with control characters");
    }
  }
  return QByteArray::fromStdString(etag);
}

}  // namespace

class Client::Impl final {
 public:
  // RemoveUserInfo drops any user:password from the URL, so credentials reach the server only
  // through the transport's own fields.
  explicit Impl(Account account, std::chrono::milliseconds timeout)
      : base_(QUrl(QString::fromStdString(account.url)).adjusted(QUrl::RemoveUserInfo)),
        transport_(QString::fromStdString(account.user), QString::fromStdString(account.password),
                   account.plainHttpConfirmed, timeout) {}

  // fromEncoded keeps the href's percent-escapes as given. A path is taken against base_, while a
  // whole URL replaces it.
  QUrl Resolve(const std::string& href) const {
    return base_.resolved(QUrl::fromEncoded(QByteArray::fromStdString(href)));
  }

  // An href as the server wrote it, in the form this client hands out.
  std::string HrefOf(const QString& written, const QUrl& answeredFrom) const {
    const QUrl url = answeredFrom.resolved(QUrl::fromEncoded(written.toUtf8()));
    if (url.scheme() == base_.scheme() && url.host() == base_.host() && url.port() == base_.port()) {
      return url.path(QUrl::FullyEncoded).toStdString();
    }
    return url.toString(QUrl::FullyEncoded).toStdString();
  }

  bool SameCollection(const std::string& href, const std::string& collection) const {
    const auto trimmed = [](std::string text) {
      if (!text.empty() && text.back() == '/') text.pop_back();
      return text;
    };
    return trimmed(HrefOf(QString::fromStdString(href), base_)) ==
           trimmed(HrefOf(QString::fromStdString(collection), base_));
  }

  DavResponse Send(const char* method, const QUrl& url, std::vector<std::pair<QByteArray, QByteArray>> headers,
                   QByteArray body = {}) {
    return transport_.Send({method, url, std::move(headers), std::move(body)});
  }

  DavResponse SendXml(const char* method, const QUrl& url, const char* depth, QByteArray body) {
    // Every XML request states its Depth; callers pass "0" or "1".
    return Send(method, url, {{"Depth", depth}, {"Content-Type", "application/xml; charset=utf-8"}}, std::move(body));
  }

  // The multistatus of a PROPFIND or REPORT; any other answer is an error.
  static Multistatus Expect207(const DavResponse& response, const char* method) {
    const std::string detail = std::string(method) + " " + Shown(response.url);
    if (response.status == 207) return ReadMultistatus(response.body);
    // A server that answers WebDAV methods as if they were GET, or not at all, is no CalDAV server.
    if (response.status == 405 || response.status == 501 || IsSuccess(response.status)) {
      throw CaldavError(ErrorKind::NotCaldav, "HTTP " + std::to_string(response.status) + ", " + detail);
    }
    // Other statuses, such as 401, 404 or 5xx, become StatusError carrying the method and URL.
    throw StatusError(response.status, detail);
  }

  DavResponse PropfindResponse(const QUrl& url, const char* depth, std::initializer_list<Name> props) {
    Body body({kDavNs, u"propfind"});
    body.Prop(props);
    return SendXml("PROPFIND", url, depth, body.Finish());
  }

  struct Answer {
    Multistatus multistatus;
    QUrl from;  // what the hrefs in it are relative to
  };

  Answer Propfind(const QUrl& url, const char* depth, std::initializer_list<Name> props) {
    const DavResponse response = PropfindResponse(url, depth, props);
    // response.url is kept rather than url, so relative hrefs in the answer are taken against the
    // address that actually answered.
    return {Expect207(response, "PROPFIND"), response.url};
  }

  // The principal's URL, from the first candidate address that names one.
  QUrl FindPrincipal() {
    const QUrl wellKnown = base_.resolved(QUrl(QStringLiteral("/.well-known/caldav")));
    const bool bare = base_.path().isEmpty() || base_.path() == QLatin1String("/");
    for (const QUrl& candidate : bare ? std::vector{wellKnown, base_} : std::vector{base_, wellKnown}) {
      const DavResponse response = PropfindResponse(candidate, "0", {{kDavNs, u"current-user-principal"}});
      // A 401 ends the search at once instead of trying the next candidate; any other answer but
      // 207 moves on.
      if (response.status == 401) throw StatusError(401, "PROPFIND " + Shown(response.url));
      if (response.status != 207) continue;
      for (const DavEntry& entry : ReadMultistatus(response.body).entries) {
        for (const QString& href : PropHrefs(entry, {kDavNs, u"current-user-principal"})) {
          // The first current-user-principal href found wins, resolved against the address that
          // answered.
          return response.url.resolved(QUrl::fromEncoded(href.toUtf8()));
        }
      }
    }
    // Reached only when no candidate named a principal.
    throw CaldavError(ErrorKind::NotCaldav, "no current-user-principal at " + Shown(base_));
  }

  WriteResult Put(const std::string& href, const std::string& data, std::pair<QByteArray, QByteArray> condition) {
    const DavResponse response =
        Send("PUT", Resolve(href), {std::move(condition), {"Content-Type", "text/calendar; charset=utf-8"}},
             QByteArray::fromStdString(data));
    if (response.status == 412) return {WriteStatus::PreconditionFailed, {}};
    if (!IsSuccess(response.status)) throw StatusError(response.status, "PUT " + Shown(response.url));
    // The ETag may be empty when the server sent no ETag header.
    return {WriteStatus::Done, response.etag.toStdString()};
  }

  QUrl base_;
  DavTransport transport_;
};

Client::Client(Account account, std::chrono::milliseconds timeout)
    : impl_(std::make_unique<Impl>(std::move(account), timeout)) {}

Client::~Client() = default;

void Client::Cancel() { impl_->transport_.Cancel(); }

int Client::RequestsSent() const { return impl_->transport_.Sent(); }

Discovery Client::Discover() {
  Discovery discovery;
  const QUrl principal = impl_->FindPrincipal();
  // Resolving the principal against itself leaves it unchanged; the call only brings it into the
  // client's href form.
  discovery.principal = impl_->HrefOf(principal.toString(QUrl::FullyEncoded), principal);
  const Client::Impl::Answer homes = impl_->Propfind(principal, "0", {{kCaldavNs, u"calendar-home-set"}});
  for (const DavEntry& entry : homes.multistatus.entries) {
    for (const QString& home : PropHrefs(entry, {kCaldavNs, u"calendar-home-set"})) {
      discovery.homes.push_back(impl_->HrefOf(home, homes.from));
    }
  }
  // A principal with no calendar home is treated as no CalDAV server.
  if (discovery.homes.empty()) {
    throw CaldavError(ErrorKind::NotCaldav, "no calendar-home-set at " + Shown(principal));
  }
  for (const std::string& home : discovery.homes) {
    const Client::Impl::Answer listing = impl_->Propfind(impl_->Resolve(home), "1",
                                                         {kResourceType,
                                                          {kDavNs, u"displayname"},
                                                          {kCalendarServerNs, u"getctag"},
                                                          {kDavNs, u"sync-token"},
                                                          {kDavNs, u"supported-report-set"},
                                                          {kCaldavNs, u"supported-calendar-component-set"}});
    for (const DavEntry& entry : listing.multistatus.entries) {
      const XmlElement* type = entry.Prop(kResourceType.ns, kResourceType.local);
      // Only entries whose resourcetype holds C:calendar are kept, which drops the home itself and
      // plain sub-collections.
      if (type == nullptr || type->Child(kCaldavNs, u"calendar") == nullptr) continue;
      CalendarCollection calendar;
      calendar.href = impl_->HrefOf(entry.href, listing.from);
      calendar.displayName = PropText(entry, {kDavNs, u"displayname"}).toStdString();
      calendar.ctag = PropText(entry, {kCalendarServerNs, u"getctag"}).toStdString();
      calendar.syncToken = PropText(entry, {kDavNs, u"sync-token"}).toStdString();
      // syncCollection stays false where the server leaves out supported-report-set.
      if (const XmlElement* reports = entry.Prop(kDavNs, u"supported-report-set")) {
        calendar.syncCollection = Contains(*reports, kDavNs, u"sync-collection");
      }
      // Without a component set, events stays true. With one, events is true only when some
      // child's name attribute is VEVENT in any letter case, so a set holding only VTODO gives
      // false.
      if (const XmlElement* components = entry.Prop(kCaldavNs, u"supported-calendar-component-set")) {
        calendar.events = false;
        for (const XmlElement& component : components->children) {
          calendar.events |= component.Attribute(u"name").compare(QLatin1String("VEVENT"), Qt::CaseInsensitive) == 0;
        }
      }
      discovery.calendars.push_back(std::move(calendar));
    }
  }
  return discovery;
}

std::vector<ResourceTag> Client::List(const std::string& collection) {
  std::vector<ResourceTag> resources;
  const Client::Impl::Answer listing = impl_->Propfind(impl_->Resolve(collection), "1", {kResourceType, kGetEtag});
  for (const DavEntry& entry : listing.multistatus.entries) {
    const std::string href = impl_->HrefOf(entry.href, listing.from);
    const XmlElement* type = entry.Prop(kResourceType.ns, kResourceType.local);
    // Skips the collection's own entry and any sub-collection, leaving only resources.
    if (impl_->SameCollection(href, collection) || (type != nullptr && type->Child(kDavNs, u"collection"))) continue;
    // The ETag is empty where the server returned no getetag.
    resources.push_back({href, PropText(entry, kGetEtag).toStdString()});
  }
  return resources;
}

SyncChanges Client::SyncCollection(const std::string& collection, const std::string& token) {
  Body body({kDavNs, u"sync-collection"});
  body.Text({kDavNs, u"sync-token"}, QString::fromStdString(token));
  body.Text({kDavNs, u"sync-level"}, QStringLiteral("1"));
  body.Prop({kGetEtag});
  const DavResponse response = impl_->SendXml("REPORT", impl_->Resolve(collection), "0", body.Finish());
  // Checked before Expect207, which would otherwise turn this answer into a plain StatusError. A
  // 403 or 409 whose body mentions valid-sync-token becomes SyncTokenInvalid.
  if ((response.status == 403 || response.status == 409) && response.body.contains("valid-sync-token")) {
    throw CaldavError(ErrorKind::SyncTokenInvalid, "REPORT " + Shown(response.url), response.status);
  }
  const Multistatus multistatus = Client::Impl::Expect207(response, "REPORT");
  SyncChanges changes;
  changes.token = multistatus.syncToken.toStdString();
  for (const DavEntry& entry : multistatus.entries) {
    // Hrefs are resolved against the address that answered.
    const std::string href = impl_->HrefOf(entry.href, response.url);
    if (impl_->SameCollection(href, collection)) {
      // The collection itself with 507: the server sent only part of the changes.
      changes.truncated |= entry.status == 507;
    } else if (entry.status == 404 || entry.status == 410) {
      // A member with status 404 or 410 is reported as removed.
      changes.removed.push_back(href);
    } else if (entry.Prop(kGetEtag.ns, kGetEtag.local) != nullptr) {
      // A member counts as changed only when a getetag came back for it; members with neither
      // condition are dropped.
      changes.changed.push_back({href, PropText(entry, kGetEtag).toStdString()});
    }
  }
  return changes;
}

std::vector<CalendarResource> Client::Multiget(const std::string& collection, const std::vector<std::string>& hrefs) {
  // An empty list sends no request.
  if (hrefs.empty()) return {};
  Body body({kCaldavNs, u"calendar-multiget"});
  body.Prop({kGetEtag, kCalendarData});
  for (const std::string& href : hrefs) body.Text({kDavNs, u"href"}, QString::fromStdString(href));
  const DavResponse response = impl_->SendXml("REPORT", impl_->Resolve(collection), "1", body.Finish());
  std::vector<CalendarResource> resources;
  for (const DavEntry& entry : Client::Impl::Expect207(response, "REPORT").entries) {
    const XmlElement* data = entry.Prop(kCalendarData.ns, kCalendarData.local);
    // Entries without calendar-data, such as those for hrefs the server no longer holds, are left
    // out, so the result can be shorter than hrefs.
    if (data == nullptr) continue;
    resources.push_back(
        {impl_->HrefOf(entry.href, response.url), PropText(entry, kGetEtag).toStdString(), data->text.toStdString()});
  }
  return resources;
}

std::optional<CalendarResource> Client::Get(const std::string& href) {
  const DavResponse response = impl_->Send("GET", impl_->Resolve(href), {{"Accept", "text/calendar"}});
  if (response.status == 404 || response.status == 410) return std::nullopt;
  if (!IsSuccess(response.status)) throw StatusError(response.status, "GET " + Shown(response.url));
  // The href is returned as the caller gave it, not passed through HrefOf.
  return CalendarResource{href, response.etag.toStdString(), response.body.toStdString()};
}

WriteResult Client::Create(const std::string& href, const std::string& data) {
  // If-None-Match * makes the server refuse when any resource is already at href.
  return impl_->Put(href, data, {"If-None-Match", "*"});
}

WriteResult Client::Update(const std::string& href, const std::string& data, const std::string& etag) {
  // HeaderValue throws before anything is sent when the ETag holds control characters.
  return impl_->Put(href, data, {"If-Match", HeaderValue(etag)});
}

WriteResult Client::Delete(const std::string& href, const std::string& etag) {
  // HeaderValue is checked before the request goes out.
  const DavResponse response = impl_->Send("DELETE", impl_->Resolve(href), {{"If-Match", HeaderValue(etag)}});
  if (response.status == 412) return {WriteStatus::PreconditionFailed, {}};
  if (response.status == 404 || response.status == 410) return {WriteStatus::Gone, {}};
  if (!IsSuccess(response.status)) throw StatusError(response.status, "DELETE " + Shown(response.url));
  // A successful deletion is Done with an empty ETag.
  return {};
}

std::string ResourceHref(const std::string& collection, const std::string& uid) {
  constexpr std::size_t kLongestName = 100;  // well within a file name on the server's disk
  // The rule holds only for a non-empty UID of at most 100 characters not starting with '.', which
  // keeps names such as "." and ".." from coming out. With collection /cal or /cal/, UID abc-1
  // gives /cal/abc-1.ics.
  const bool plain = !uid.empty() && uid.size() <= kLongestName && uid.front() != '.' &&
                     std::all_of(uid.begin(), uid.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                              c == '_' || c == '.';
                     });
  // Any other UID, for example one holding '@' or '/', is named by the first 32 hex digits (128
  // bits) of its SHA-256.
  const std::string name = plain ? uid
                                 : QCryptographicHash::hash(QByteArray::fromStdString(uid), QCryptographicHash::Sha256)
                                       .toHex()
                                       .left(32)
                                       .toStdString();
  // Adds a slash only where the collection lacks a trailing one, so exactly one separator ever
  // appears.
  const std::string separator = !collection.empty() && collection.back() == '/' ? "" : "/";
  return collection + separator + name + ".ics";
}

}  // namespace caldav
