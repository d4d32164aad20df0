// Waitable timers and the message wait, in the shape of the Windows calls the wait routine is
// written on, over a Linux timerfd and Qt's event dispatcher.
//
// A timer is auto-reset and one-shot: once due it stays signalled until one wait consumes it.
// The due time counts 100 ns units; a negative value is relative to now, zero or a positive
// value is an absolute UTC time counted from 1601 (so any small value lies long in the past and
// the timer is signalled at once).
//
// MsgWaitForMultipleObjects sleeps in the event dispatcher until the timer is due or input
// arrives; it never polls. Events posted before it began are delivered before it sleeps, events
// that arrive are dispatched by the dispatcher's wake-up, and the caller runs
// ProcessPendingEvents for whatever is still queued.
#pragma once

#include <cstdint>

namespace platform {

class WaitableTimer;
using TimerHandle = WaitableTimer*;

inline constexpr std::uint32_t kInfinite = 0xFFFFFFFFu;
inline constexpr std::uint32_t kWaitObject0 = 0;
inline constexpr std::uint32_t kWaitTimeout = 0x102;
inline constexpr std::uint32_t kWaitFailed = 0xFFFFFFFFu;
// QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON | QS_POSTMESSAGE | QS_TIMER | QS_PAINT |
// QS_SENDMESSAGE | QS_HOTKEY
inline constexpr std::uint32_t kWakeMaskAllClassic = 0xFF;

// Returns nullptr when no timer can be made.
TimerHandle CreateWaitableTimerA(const void* securityAttributes, bool manualReset,
                                 const char* name);
bool SetWaitableTimer(TimerHandle timer, const std::int64_t* dueTime, std::int32_t period,
                      void* completionRoutine, void* completionArgument, bool resume);
// kWaitObject0 + i when handles[i] is signalled, kWaitObject0 + count when input has arrived,
// kWaitTimeout when the timeout (milliseconds) passed, kWaitFailed on a bad handle.
std::uint32_t MsgWaitForMultipleObjects(std::uint32_t count, const TimerHandle* handles,
                                        bool waitAll, std::uint32_t timeoutMs,
                                        std::uint32_t wakeMask);
bool CloseHandle(TimerHandle timer);

// Dispatches every event waiting in the UI thread's queue until the queue is empty.
void ProcessPendingEvents();

// Ends every wait at once, now and from now on: each wait reports its timer as signalled.
// The form calls it when the main window closes, so paused work finishes and the program can
// exit instead of sleeping through its pauses.
void EndAllWaits();
bool WaitsEnded();
// For tests that build and close several windows in one process.
void ResetWaits();

// How many times a wait has been woken (by its timer or by input). Benchmarks read it.
std::uint64_t WaitWakeCount();

} // namespace platform
