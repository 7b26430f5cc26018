#pragma once

// Turns SIGINT and SIGTERM into the return of wait() on an ordinary thread, where stopping the
// server is safe (a signal handler may not do it). Construct it before any other thread
// starts, so that every thread inherits the blocked signals and none is interrupted by them.
class ShutdownSignals
{
public:
    ShutdownSignals();

    ShutdownSignals(const ShutdownSignals &) = delete;
    ShutdownSignals &operator=(const ShutdownSignals &) = delete;

    // Blocks until SIGINT or SIGTERM arrives; gives its number.
    int wait();
};
