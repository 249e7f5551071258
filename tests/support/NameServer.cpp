/*
 * Answers DNS questions over UDP on loopback from a fixed table, on one thread of its own. Serve
 * takes one datagram at a time and sends back what Reply builds, until the destructor sets the
 * stop flag. The table is const and read without a lock; pMutex guards the set of names asked,
 * which the test may read while the thread runs.
 */
#include "NameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace pindlo::test {
namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr int kTypeA = 1;
constexpr int kNoSuchName = 3;
constexpr int kServerFailure = 2;

// Reads two bytes, high byte first. The casts keep a byte of 0x80 or more from turning negative.
// The caller makes sure that at + 1 is within the string.
int Word(const std::string& bytes, std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

void AppendWord(std::string& bytes, int value) {
    bytes += static_cast<char>((value >> 8) & 0xff);
    bytes += static_cast<char>(value & 0xff);
}

} // namespace

NameServer::NameServer(std::map<std::string, Answer> names) : pNames(std::move(names)) {
    pSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (pSocket < 0 || ::bind(pSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // The destructor does not run when the constructor throws, so the socket is closed here.
        if (pSocket >= 0)
            ::close(pSocket);
        throw std::runtime_error("name server: cannot have UDP 127.0.0.1:53");
    }
    pThread = std::thread([this] { Serve(); });
}

NameServer::~NameServer() {
    pStopping = true;
    // Joined before the socket is closed, so Serve never polls a closed descriptor.
    pThread.join();
    ::close(pSocket);
}

std::set<std::string> NameServer::Asked() const {
    const std::lock_guard lock(pMutex);
    return pAsked;
}

void NameServer::Serve() {
    while (!pStopping) {
        pollfd entry{pSocket, POLLIN, 0};
        // The 20 ms limit bounds how long the destructor waits for an idle thread.
        if (::poll(&entry, 1, 20) <= 0)
            continue;
        char buffer[512];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t size =
            ::recvfrom(pSocket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (size <= 0)
            continue;
        const std::string reply = Reply(std::string(buffer, static_cast<std::size_t>(size)));
        if (!reply.empty())
            ::sendto(pSocket, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
    }
}

// The answer to one question, "" for none: the question's header and section with the answer's
// flags, code and record.
std::string NameServer::Reply(const std::string& question) {
    // The 5 bytes are the shortest question: an empty name's zero byte, then type and class. The
    // word at 4 is the number of questions.
    if (question.size() < kHeaderSize + 5 || Word(question, 4) != 1)
        return {};
    std::string name;
    std::size_t at = kHeaderSize;
    while (at < question.size() && question[at] != 0) {
        const std::size_t length = static_cast<unsigned char>(question[at]);
        // Labels have at most 63 bytes; larger values, compression pointers among them, are
        // refused. The second check keeps the next length byte inside the question.
        if (length > 63 || at + 1 + length >= question.size())
            return {};
        if (!name.empty())
            name += '.';
        name += question.substr(at + 1, length);
        at += 1 + length;
    }
    const std::size_t sectionEnd = at + 5; // the name's end, its type and class
    if (sectionEnd > question.size())
        return {};
    // DNS names ignore case, so the table's keys must be in lower case to be found.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    {
        const std::lock_guard lock(pMutex);
        // Noted before the answer is chosen, so names met with silence are in Asked too.
        pAsked.insert(name);
    }
    const auto known = pNames.find(name);
    const Answer answer = known == pNames.end() ? Answer::NoSuchName : known->second;
    if (answer == Answer::Silence)
        return {};
    // The loop left at on the name's closing zero byte, so the type starts one further.
    const bool withAddress = answer == Answer::Address && Word(question, at + 1) == kTypeA;
    const int code = answer == Answer::NoSuchName      ? kNoSuchName
                     : answer == Answer::ServerFailure ? kServerFailure
                                                       : 0;
    std::string reply = question.substr(0, 2); // the question's id
    AppendWord(reply, 0x8180 | code);          // an answer, recursion desired and available
    AppendWord(reply, 1);                      // one question
    AppendWord(reply, withAddress ? 1 : 0);    // answers
    AppendWord(reply, 0);                      // no authority records
    AppendWord(reply, 0);                      // no additional records
    reply += question.substr(kHeaderSize, sectionEnd - kHeaderSize);
    if (withAddress) {
        // The two top bits mark a pointer and the rest is an offset: 0xC000 | 12 is 0xC00C, the
        // name right after the header.
        AppendWord(reply, 0xC000 | static_cast<int>(kHeaderSize)); // the name, pointing at the question's
        AppendWord(reply, kTypeA);
        AppendWord(reply, 1); // IN
        AppendWord(reply, 0); // time to live: 60 s
        AppendWord(reply, 60);
        AppendWord(reply, 4);
        // The length is given because a plain C string would end at the first zero byte.
        reply += std::string("\x7f\x00\x00\x01", 4);
    }
    return reply;
}

} // namespace pindlo::test
