// The system resolver asked again after libcurl's failed lookup, against a name server on
// loopback in a network of the test's own: lookups past the most at once wait for a turn
// within their own deadline, are never told as a name that does not exist, and a stop ends
// the wait for a turn.

#include "NameLookup.h"

#include "NameServer.h"
#include "PrivateNetwork.h"
#include "StopSignal.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace pindlo;
using namespace pindlo::test;
using namespace std::chrono_literals;

namespace {

// A resolver that waits two seconds for a silent name server.
constexpr char kLocalNameServer[] = "nameserver 127.0.0.1\noptions timeout:2 attempts:1\n";

std::map<std::string, NameServer::Answer> QuietNames(int count) {
    std::map<std::string, NameServer::Answer> names{{"live.test", NameServer::Answer::Address}};
    for (int i = 0; i < count; ++i)
        names["quiet" + std::to_string(i) + ".test"] = NameServer::Answer::Silence;
    return names;
}

// Looks up quiet0.test ... on threads of their own, all at once.
std::vector<NameAnswer> LookUpAtOnce(int count, std::chrono::steady_clock::time_point deadline) {
    std::vector<NameAnswer> answers(std::size_t(count), NameAnswer::Found);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&answers, i, deadline] {
            answers[std::size_t(i)] = LookUpName(u"quiet%1.test"_qs.arg(i), deadline, nullptr);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return answers;
}

TEST(NameLookup, OnlyAFewRunAtOnceAndTheRestFailWithinTheirDeadline) {
    if (!PrivateNetwork::Entered(kLocalNameServer))
        return;
    const NameServer server(QuietNames(10));
    const std::vector<NameAnswer> answers = LookUpAtOnce(10, std::chrono::steady_clock::now() + 500ms);
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(answers[i], NameAnswer::Failed) << "quiet" << i;
    // The others never got a turn before their deadline: their names were not asked.
    EXPECT_LE(server.Asked().size(), 4u);
    EXPECT_GE(server.Asked().size(), 1u);
    // The abandoned lookups end with the resolver's own time-out and give their turns back.
    EXPECT_EQ(LookUpName(u"live.test"_qs, std::chrono::steady_clock::now() + 20s, nullptr),
              NameAnswer::Found);
}

TEST(NameLookup, AStopEndsTheWaitForATurn) {
    if (!PrivateNetwork::Entered(kLocalNameServer))
        return;
    const NameServer server(QuietNames(4));
    std::thread busy([] { LookUpAtOnce(4, std::chrono::steady_clock::now() + 100ms); });
    busy.join(); // every turn is held by a lookup the silent name server keeps for two seconds
    StopSignal stop;
    NameAnswer answer = NameAnswer::Found;
    std::thread waiting(
        [&] { answer = LookUpName(u"live.test"_qs, std::chrono::steady_clock::now() + 20s, &stop); });
    std::this_thread::sleep_for(200ms); // long enough to be waiting; either way it must not look up
    stop.Stop();
    waiting.join();
    EXPECT_EQ(answer, NameAnswer::Stopped);
    EXPECT_EQ(server.Asked().count("live.test"), 0u);
}

} // namespace
