// What a sync with a CalDAV server costs, against the private CalDAV server
// (eval "$(scripts/caldav-test-server start [xandikos])"): the first sync of 1,000 and
// 10,000 events made here, a sync after 10 of them changed here, and a sync
// with nothing changed; wall time and the HTTP requests each sent. A private
// SQLite calendar and a new collection of the server's for every run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <memory>
#include <string>

#include "bench/appointment_insert.h"
#include "calendar/caldav/caldav_client.h"
#include "calendar/caldav/tests/plain_http.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "calendar/sync/sync_engine.h"
#include "platform/odbc/record_set.h"
#include "platform/text/text.h"

namespace {

using platform::text::Format;

// A calendar of `events` one-time events and a collection of its own.
class Scenario final {
 public:
  Scenario(const CaldavTestServer& server, int events) : server_(server) {
    static int made = 0;
    collection_.href = Format("%sbench-%d-%d/", server.home.c_str(), static_cast<int>(getpid()), ++made);
    collection_.syncCollection = true;
    ok_ = PlainRequest(server, "MKCALENDAR", collection_.href, {}, "application/xml").status == 201;
    set_ = std::make_unique<CCalendarSet>();
    settings_ = std::make_unique<CLogonSet>();
    settings_->Open();
    platform::odbc::Connection& connection = set_->GetConnection();
    connection.BeginTrans();
    AppointmentInsert insert(connection);
    for (int i = 0; i < events; ++i) insert.Add(Row(i, Format("Event %d", i)));
    connection.CommitTrans();
    client_ = std::make_unique<caldav::Client>(caldav::Account{server.url, server.user, server.password, false});
  }

  bool Ok() const { return ok_; }

  // Runs one sync; the requests it sent.
  int Sync() {
    const int before = client_->RequestsSent();
    CSyncEngine(*set_, *settings_, *client_, collection_).Run();
    return client_->RequestsSent() - before;
  }

  // Gives the first n events another subject, as a save in place would.
  void Change(int n) {
    for (int i = 0; i < n; ++i) {
      set_->GetConnection().Execute("UPDATE Appointment SET Subject = ? WHERE \"Creation Timestamp\" = ?",
                                    {Format("Changed %d", i), Stamp(i)});
    }
  }

 private:
  static std::string Stamp(int i) { return Format("2026-12-15-10-00-00-%.6d", i); }

  static AppointmentRow Row(int i, const std::string& subject) {
    AppointmentRow row;
    row.year = 2027 + i / 336;
    row.month = 1 + i / 28 % 12;
    row.day = 1 + i % 28;
    row.subject = subject;
    row.usaTime = "9:00 am";
    row.euroTime = "0900";
    row.stamp = Stamp(i);
    row.date = Format("%.4d-%.2d-%.2d", row.year, row.month, row.day);
    return row;
  }

  CaldavTestServer server_;
  caldav::CalendarCollection collection_;
  bool ok_ = false;
  PrivateCalendar calendar_{Engine::SQLite};
  std::unique_ptr<CCalendarSet> set_;
  std::unique_ptr<CLogonSet> settings_;
  std::unique_ptr<caldav::Client> client_;
};

enum class Step { First, AfterTenChanges, Unchanged };

void BM_Sync(benchmark::State& state, Step step) {
  const std::optional<CaldavTestServer> server = CaldavTestServerFromEnvironment();
  if (!server) {
    state.SkipWithError("no CalDAV test server: eval \"$(scripts/caldav-test-server start)\"");
    return;
  }
  int requests = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scenario = std::make_unique<Scenario>(*server, static_cast<int>(state.range(0)));
    if (!scenario->Ok()) {
      state.SkipWithError("the server made no collection");
      return;
    }
    if (step != Step::First) scenario->Sync();
    if (step == Step::AfterTenChanges) scenario->Change(10);
    state.ResumeTiming();
    requests = scenario->Sync();
    state.PauseTiming();
    scenario.reset();
    state.ResumeTiming();
  }
  state.counters["requests"] = requests;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  for (const auto& [name, step] : {std::pair{"BM_FirstSync", Step::First},
                                   {"BM_SyncAfterTenChanges", Step::AfterTenChanges},
                                   {"BM_SyncWithoutChange", Step::Unchanged}}) {
    benchmark::RegisterBenchmark(name, BM_Sync, step)
        ->Arg(1000)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
