// Where the network reader stands between the runtime's open and close, window-free. One value,
// read by the runtime's threads, changed by the owner's thread and the open thread:
//
//   Closed --BeginOpen--> Opening --Opened--> Open --StartReading--> Playing or Cued
//   Playing/Cued --BeginStop--> Stopping --EndStop--> Open (or back, when the stop failed)
//   Playing/Cued --StartReading--> Playing or Cued (a new reading replaces the one under way)
//   Playing/Cued --ReadingRefused--> Open
//   any --Closed--> Closed
//
// Opening: the runtime's Open was called; its statuses count from here. Opened takes effect
// from Opening only, so a close that came first is not undone by a late open.
#pragma once

#include <atomic>

enum class InetReading : int {
    kClosed,    // no runtime open under way
    kOpening,   // the runtime's Open called, its answer awaited
    kOpen,      // opened, nothing read
    kPlaying,   // reading to play
    kCued,      // reading for the still pictures of a place
    kStopping,  // a reading being stopped: its samples and end are dropped
};

class InetReadingState {
public:
    InetReading Get() const { return m_state.load(); }

    void BeginOpen() { m_state = InetReading::kOpening; }
    // False when the open was closed meanwhile.
    bool Opened();
    // From Open, Playing or Cued: a new reading (cued: for still pictures only).
    void StartReading(bool cued);
    // The runtime refused to start the reading.
    void ReadingRefused();
    // From Playing or Cued (any other state stays): the state the stop began from, for EndStop.
    InetReading BeginStop();
    void EndStop(InetReading from, bool stopped);
    void Closed() { m_state = InetReading::kClosed; }

    // Statuses of the runtime count: an open was begun and not closed.
    bool Active() const { return Get() != InetReading::kClosed; }
    bool IsOpen() const;
    // Reading (a stop under way included), for playing or for stills.
    bool Started() const;
    bool Playing() const { return Get() == InetReading::kPlaying; }
    bool Cued() const { return Get() == InetReading::kCued; }
    bool Stopping() const { return Get() == InetReading::kStopping; }

private:
    std::atomic<InetReading> m_state{InetReading::kClosed};
};
