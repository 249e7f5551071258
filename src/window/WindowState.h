#pragma once
// What a link window is busy with, and the one question each of its entry points asks before it
// acts: may the window act now, and how? A window is busy while a check it waits for runs, while
// a sheet or dialog of its own waits for the user, and while it asks whether to save before
// closing; once closed it never acts again.

namespace pindlo {

// The entry points that ask.
enum class WindowAct {
    Command,      // a menu command or its shortcut; only the window in front takes it
    Drop,         // an address or files dragged onto the window
    SaveAndClose, // the Save and Close button
    Tick,         // the background tick, which keeps going while a sheet waits
    Close,        // a request to close the window
};

enum class WindowAnswer {
    Yes,
    No,
    AfterCheck,    // a close while a check runs: stop the check, close once it has returned
    AlreadyClosed, // a close of a closed window: nothing left to do, and it succeeds
};

class WindowState {
public:
    // Marks the window busy for as long as it lives.
    class Busy {
    public:
        explicit Busy(int& count) : pCount(count) { ++pCount; }
        ~Busy() { --pCount; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        int& pCount;
    };

    [[nodiscard]] Busy Checking() { return Busy(pChecking); }
    [[nodiscard]] Busy WaitingForAnswer() { return Busy(pWaiting); }
    [[nodiscard]] Busy AskingToClose() { return Busy(pAsking); }
    void MarkClosed() { pClosed = true; }
    bool Closed() const { return pClosed; }

    WindowAnswer May(WindowAct act, bool inFront) const;

private:
    int pChecking = 0;
    int pWaiting = 0;
    int pAsking = 0;
    bool pClosed = false;
};

} // namespace pindlo
