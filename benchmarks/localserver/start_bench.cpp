/*
 * Times a real server on copies of the played database: how long it takes to start, and how fast
 * it answers pings while large saves arrive. Each measurement runs in a child process, which makes
 * its engine, copies the database, runs the server and its client threads, and hands its figures
 * back to become the benchmark's counters. The copy comes before the server's options are used, as
 * finding the played folder also sets the clock that they read. An exception from the child marks
 * the benchmark as failed.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game_run.h"
#include "played_database.h"

#include "engine/base/log.h"
#include "engine/crypto/digest.h"
#include "engine/json/json.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "localserver/local_server.h"
#include "support/engine/test_engine.h"

// The server's start on the database that a few minutes of many players' honest play left, and its answers to a ping
// while the largest saves upload.
namespace tsr {
namespace {

// On the steady clock, which neither a change of the system's time nor the played clock moves.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A copy of the played database in a folder of its own, which a start may mend.
std::filesystem::path CopyOfPlayed(const Played& played, const std::filesystem::path& into) {
    // Plays the database first if no earlier run has left one, which can take far longer than the
    // copy. It also sets the played clock of this process, so it must run in the process that will
    // hold the server.
    const std::filesystem::path from = PlayedFolder(played);
    std::filesystem::create_directories(into);
    for (const auto& file : std::filesystem::directory_iterator(from)) {
        // The prefix also takes files beside the database whose names continue its own; the mark
        // of a finished play stays behind.
        if (file.path().filename().string().starts_with("server.db")) {
            std::filesystem::copy_file(file.path(), into / file.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    return into;
}

// A port that nothing listens on now.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address has port 0, which asks the system to choose a port; getsockname then
    // tells which it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (probe < 0 || bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("No free port.");
    }
    // Closed before it is returned, so that the server can bind the port itself.
    close(probe);
    return ntohs(address.sin_port);
}

// `start_s` is the real time from the server's making to the end of its start, `first_answer_s` to its first answer
// to a ping, sent every 10 ms from the first; `refused_while_starting` is 1 when a game's call during the start was
// answered 503 with a Retry-After, 0 when it was answered otherwise, and absent when the start was too short for one.
// `damaged_tables` are the tables that the start's check warned of (none of an honest play's), `db_MiB` the
// database's size.
void StartOnPlayedDatabase(benchmark::State& state) {
    const Played played{.players = static_cast<int>(state.range(0)), .largestSaves = static_cast<int>(state.range(1))};
    try {
        for (auto _ : state) {
            // The body runs in the child, on copies of what it captures; only what it puts in
            // `out` comes back.
            Report(state, InChild([&](Figures& out) {
                       TestEngine engine;
                       const std::filesystem::path folder = CopyOfPlayed(played, engine.DataFolder() / "server");
                       // Taken before the server starts, as a start may change the file.
                       out["db_MiB"] =
                           static_cast<double>(std::filesystem::file_size(folder / "server.db")) / (1 << 20);
                       std::atomic<int> damagedTables = 0;
                       // Hooked before the server is made, since the warnings to count come during
                       // its start.
                       const int hook = Log::AddHook([&](LogLevel level, std::string_view message) {
                           if (level == LogLevel::Warning && Contains(message, "had damaged rows")) {
                               ++damagedTables;
                           }
                           return true;
                       });
                       server::ServerOptions options = PlayedServerOptions(folder);
                       // Chosen here rather than left to the server, as the pinger must know the
                       // port before there is a server to ask.
                       options.port = FreePort();
                       const auto start = std::chrono::steady_clock::now();
                       // Tells the pinger that the start is over, after which a refusal would say
                       // nothing about starting.
                       std::atomic<bool> started = false;
                       double firstAnswer = 0;  // The pinger's, until it ends.
                       // Stays empty when no call fell wholly within the start. Like the time
                       // above, it is read only after the pinger is joined.
                       std::optional<int> refused;
                       // Started before the server is made, so its first pings may find nothing
                       // listening; they fail and are sent again.
                       std::thread pinger([&] {
                           httplib::Client client(fmt::format("http://127.0.0.1:{}", options.port));
                           client.set_connection_timeout(std::chrono::milliseconds(100));
                           // The pause stands in the loop's step, so it follows each ping,
                           // answered or not, and the loop ends with the first answer.
                           for (bool answered = false; !answered;
                                std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
                               const httplib::Result ping = client.Get("/v3/ping/");
                               answered = ping && ping->status == 200;
                               if (answered) {
                                   firstAnswer = SecondsSince(start);
                               }
                               if (answered && !started) {
                                   const httplib::Result call = client.Get(
                                       "/v3/leaderboard/batch/", {{"X-Halvix-Device-Id", "played-device-0000"}});
                                   // Looked at again after the call: one sent during the start but
                                   // answered after it might have met a server already started,
                                   // and is not counted.
                                   if (call && !started) {
                                       refused = call->status == 503 && call->has_header("Retry-After") ? 1 : 0;
                                   }
                               }
                           }
                       });
                       std::optional<server::LocalServer> server;
                       try {
                           server.emplace(std::move(options));
                       } catch (...) {
                           // With no server the pinger would never get its answer, so a join would
                           // not end; destroying a thread that is still joinable would terminate
                           // the process before the error could be reported.
                           pinger.detach();
                           throw;
                       }
                       started = true;
                       out["start_s"] = SecondsSince(start);
                       // The server is up by now, so the next ping is answered and the join ends.
                       // The pinger's results may be read from here on.
                       pinger.join();
                       out["first_answer_s"] = firstAnswer;
                       if (refused) {
                           out["refused_while_starting"] = *refused;
                       }
                       // The hook writes to a local counter, so it goes before the counter does.
                       Log::RemoveHook(hook);
                       out["damaged_tables"] = damagedTables;
                   }));
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
// The arguments are the players and how many of them end with a largest save. Real time is used
// because the work is done in a child, whose processor time is not this process's. The row's own
// time includes the copy and, on a first run, the play; the start alone is in `start_s`.
BENCHMARK(StartOnPlayedDatabase)
    ->Args({20, 0})
    ->Args({100, 0})
    ->Args({300, 0})
    ->Args({300, 3})
    ->Args({20, 3})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Three players upload the largest save that an upload takes, again and again, while another pings the server every
// 20 ms: `ping_p50_ms` and `ping_max_ms` are of the pings' real time while the uploads ran, `upload_s` the median
// upload's, `upload_MB` its size deflated.
void PingsWhileLargestSavesUpload(benchmark::State& state) {
    constexpr int kUploaders = 3;
    constexpr int kUploadsEach = 5;
    // The play adds no largest saves, as the uploaders send their own.
    const Played played{.players = 20};
    try {
        for (auto _ : state) {
            Report(
                state, InChild([&](Figures& out) {
                    TestEngine engine;
                    const std::filesystem::path folder = CopyOfPlayed(played, engine.DataFolder() / "server");
                    const server::LocalServer server(PlayedServerOptions(folder));
                    std::vector<std::thread> uploaders;
                    // Counts the uploaders still at work; the pings go on until it is 0.
                    std::atomic<int> running = kUploaders;
                    // A list for each uploader, and likewise a failure, so that the threads write
                    // to separate elements and need no lock.
                    std::vector<std::vector<double>> uploadTimes(kUploaders);
                    std::vector<std::string> failures(kUploaders);
                    for (int uploader = 0; uploader < kUploaders; ++uploader) {
                        // The index is captured by value, as the loop changes it while the threads
                        // run.
                        uploaders.emplace_back([&, uploader] {
                            httplib::Client client(server.Origin());
                            client.set_read_timeout(120);
                            client.set_write_timeout(120);
                            const std::string device = fmt::format("played-device-{:04}", uploader);
                            // The device is one of the play's first three, so the refresh gives
                            // the guid of a player that exists, which the save must carry.
                            const std::string guid =
                                Json::Parse(client.Get("/v3/activity/refresh/", {{"X-Halvix-Device-Id", device}})->body)
                                    .At("player_guid")
                                    .Text();
                            for (int upload = 0; upload < kUploadsEach; ++upload) {
                                // Far above the 44 that the play's rounds reach, and rising, so
                                // each upload is newer than the save before it.
                                const int counter = 1000 + upload;
                                // Made before the time is taken, so that building and deflating it
                                // are not counted as the upload's.
                                const Bytes save = LargestSave(guid, device + "-line", counter);
                                const auto started = std::chrono::steady_clock::now();
                                const httplib::Result result = client.Post(
                                    "/v3/save/slot_0/",
                                    {{"X-Halvix-Device-Id", device},
                                     {"X-Halvix-Save-Counter", std::to_string(counter)},
                                     {"X-Halvix-Save-MD5", ToHex(Md5(save))}},
                                    reinterpret_cast<const char*>(save.data()), save.size(), "application/zlib");
                                uploadTimes[uploader].push_back(SecondsSince(started));
                                if (!result || result->status != 200) {
                                    // Kept as text, since an exception that left the thread would
                                    // end the process; it is thrown after the join.
                                    failures[uploader] =
                                        fmt::format("An upload was answered {}.", result ? result->status : 0);
                                }
                                out["upload_MB"] = static_cast<double>(save.size()) / 1e6;
                            }
                            --running;
                        });
                    }
                    httplib::Client pinger(server.Origin());
                    std::vector<double> pings;
                    std::string pingFailure;
                    while (running > 0) {
                        const auto started = std::chrono::steady_clock::now();
                        const httplib::Result ping = pinger.Get("/v3/ping/");
                        // Recorded in milliseconds, while the uploads' times are in seconds.
                        pings.push_back(SecondsSince(started) * 1000);
                        if (!ping || ping->status != 200) {
                            pingFailure = "A ping was not answered.";
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                    // Joined before the times and failures are read, which the threads write
                    // without a lock.
                    for (std::thread& uploader : uploaders) {
                        uploader.join();
                    }
                    failures.push_back(pingFailure);
                    for (const std::string& failure : failures) {
                        if (!failure.empty()) {
                            throw std::runtime_error(failure);
                        }
                    }
                    // Sorted for the median and the largest. The median is the element at half the
                    // size: of 100 pings the one at index 50, the upper of the two in the middle.
                    std::ranges::sort(pings);
                    out["pings"] = static_cast<double>(pings.size());
                    out["ping_p50_ms"] = pings[pings.size() / 2];
                    out["ping_max_ms"] = pings.back();
                    std::vector<double> uploads;
                    for (const std::vector<double>& times : uploadTimes) {
                        uploads.insert(uploads.end(), times.begin(), times.end());
                    }
                    std::ranges::sort(uploads);
                    // All 15 uploads together, so the median is the one at index 7, the eighth
                    // fastest.
                    out["upload_s"] = uploads[uploads.size() / 2];
                }));
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(PingsWhileLargestSavesUpload)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsr
