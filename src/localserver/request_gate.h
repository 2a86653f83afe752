#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tsr::server {

// Reads each connection's request whole, on one thread for all of them, before a thread that answers takes it. A
// connection that says nothing, or sends its request a line at a time, then holds no thread that answers, and an honest
// call is answered as soon as it has arrived, whatever else waits.
//
// A request has so long to arrive whole. A client (one address) has only so many connections waiting for their request
// at once: a new one pushes out the one of them that has waited longest, so that a client that opens connections and
// says nothing in them shuts out nobody but itself. All clients together have a bound of the same kind, as one machine
// can connect from any number of loopback addresses: the waiting stay few enough to be read at once, however many
// connections come.
class RequestGate {
public:
    struct Limits {
        std::chrono::milliseconds wholeRequest;
        int waitingPerClient;
        int waitingInAll;
        // A request that has not ended by then is handed on as it is, for the server to refuse.
        size_t largestRequest;
    };

    // Runs on one of the answering threads with the connection's socket, which it then owns, and what has been read of
    // it: the whole request, unless that was too large.
    using Answer = std::function<void(int socket, std::string received)>;

    RequestGate(Limits limits, int answeringThreads, Answer answer);
    ~RequestGate();
    RequestGate(const RequestGate&) = delete;
    RequestGate& operator=(const RequestGate&) = delete;

    // Takes the socket of a connection that has just been accepted. Any thread.
    void Admit(int socket);

    // Hangs up on the connections that are still being read, and ends the threads once the requests that they were
    // given have been answered. Call it once nothing admits any more.
    void Stop();

    // Whether `received` holds the whole of a request: its head, and the body that the head announces.
    static bool IsWhole(std::string_view received);

private:
    struct Waiting {
        int socket;
        std::string client;
        std::chrono::steady_clock::time_point admitted;
        std::string received;
    };

    void Read();
    void TakeAdmitted(std::vector<Waiting>& waiting);
    // What reading a connection found: more may come, the client has said all it will (it may still hear the answer),
    // or the connection failed.
    enum class Reception { Open, Ended, Failed };
    static Reception Receive(Waiting& connection, size_t largest);
    void HandOn(Waiting connection);
    void Work();

    const Limits limits;
    const Answer answer;

    std::mutex mutex;
    std::vector<int> admitted;  // Not yet seen by the reading thread.
    std::deque<Waiting> ready;  // Read whole, not yet taken by an answering thread.
    std::condition_variable readyChanged;
    bool stopping = false;
    int wake[2] = {-1, -1};  // Tells the reading thread that `admitted` or `stopping` changed.

    std::thread reader;
    std::vector<std::thread> workers;
};

}  // namespace tsr::server
