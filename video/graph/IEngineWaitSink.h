// What a wait registered with the engine's service thread (EngineWaitThread) calls, on that
// thread, each time its handle is signalled.
#pragma once

class IEngineWaitSink {
public:
    virtual void OnSignalled() = 0;

protected:
    ~IEngineWaitSink() = default;
};
