// Multistatus replies read by namespace, whatever prefixes the server uses;
// replies that are not WebDAV are refused as such.
#include <gtest/gtest.h>

#include "calendar/caldav/caldav_error.h"
#include "calendar/caldav/dav_xml.h"

namespace {

using caldav::DavEntry;
using caldav::kDavNs;

// One multistatus reply with a single response, and the href and ETag text expected from it.
struct ReadCase {
  const char* name;
  const char* body;
  const char* href;
  const char* etag;  // nullptr: no DAV:getetag given with a 2xx status
};

class MultistatusRead : public testing::TestWithParam<ReadCase> {};

// Each row holds exactly one response, so the size check rules out a reader that splits or drops
// responses.
TEST_P(MultistatusRead, FindsTheHrefAndTheEtag) {
  const caldav::Multistatus multistatus = caldav::ReadMultistatus(GetParam().body);
  ASSERT_EQ(multistatus.entries.size(), 1u);
  const DavEntry& entry = multistatus.entries[0];
  EXPECT_EQ(entry.href, QString::fromUtf8(GetParam().href));
  // The property is asked for by namespace URI and local name, so the prefix the reply uses must
  // not matter.
  const caldav::XmlElement* etag = entry.Prop(kDavNs, u"getetag");
  // A null pointer covers both a getetag in another namespace and one whose propstat status is
  // 404.
  if (GetParam().etag == nullptr) {
    EXPECT_EQ(etag, nullptr);
  } else {
    ASSERT_NE(etag, nullptr);
    EXPECT_EQ(etag->text, QString::fromUtf8(GetParam().etag));
  }
}

// In OwnPrefix the href's surrounding spaces are trimmed but %20 stays as written, so "
// /a/%20b.ics " is read as "/a/%20b.ics".
INSTANTIATE_TEST_SUITE_P(
    Replies, MultistatusRead,
    testing::Values(
        ReadCase{"DefaultNamespace",
                 R"(<multistatus xmlns="DAV:"><response><href>/a/1.ics</href><propstat><prop><getetag>"1"</getetag>
                    </prop><status>HTTP/1.1 200 OK</status></propstat></response></multistatus>)",
                 "/a/1.ics", "\"1\""},
        ReadCase{"OwnPrefix",
                 R"(<?xml version="1.0"?><x:multistatus xmlns:x="DAV:"><x:response><x:href> /a/%20b.ics </x:href>
                    <x:propstat><x:prop><x:getetag>"2"</x:getetag></x:prop><x:status>HTTP/1.1 200 OK</x:status>
                    </x:propstat></x:response></x:multistatus>)",
                 "/a/%20b.ics", "\"2\""},
        ReadCase{"SameNameInAnotherNamespace",
                 R"(<D:multistatus xmlns:D="DAV:" xmlns:D2="http://example.org/"><D:response><D:href>/c</D:href>
                    <D:propstat><D:prop><D2:getetag>"3"</D2:getetag></D:prop><D:status>HTTP/1.1 200 OK</D:status>
                    </D:propstat></D:response></D:multistatus>)",
                 "/c", nullptr},
        ReadCase{"PropertyNotFound",
                 R"(<multistatus xmlns="DAV:"><response><href>/d</href><propstat><prop><getetag/></prop>
                    <status>HTTP/1.1 404 Not Found</status></propstat></response></multistatus>)",
                 "/d", nullptr}),
    [](const testing::TestParamInfo<ReadCase>& row) { return std::string(row.param.name); });

// The body is a QByteArray because NestedTooDeep's is built at run time.
struct RefusedCase {
  const char* name;
  QByteArray body;
};

class MultistatusRefused : public testing::TestWithParam<RefusedCase> {};

// Reading without a throw fails the test, and so does any error kind but NotCaldav.
TEST_P(MultistatusRefused, IsNotCaldav) {
  try {
    caldav::ReadMultistatus(GetParam().body);
    FAIL() << "read";
  } catch (const caldav::CaldavError& error) {
    EXPECT_EQ(error.Kind(), caldav::ErrorKind::NotCaldav) << error.what();
  }
}

// CutOff ends inside an href and Empty has no document; NestedTooDeep is well-formed, 100 nested a
// elements inside the multistatus, so its refusal rests on depth alone.
INSTANTIATE_TEST_SUITE_P(Replies, MultistatusRefused,
                         testing::Values(RefusedCase{"Html", "<html><body>Welcome</body></html>"},
                                         RefusedCase{"CutOff", R"(<multistatus xmlns="DAV:"><response><href>/a)"},
                                         RefusedCase{"Empty", ""},
                                         RefusedCase{"NestedTooDeep", QByteArray(R"(<multistatus xmlns="DAV:">)") +
                                                                          QByteArray("<a>").repeated(100) +
                                                                          QByteArray("</a>").repeated(100) +
                                                                          "</multistatus>"}),
                         [](const testing::TestParamInfo<RefusedCase>& row) { return std::string(row.param.name); });

}  // namespace
