// The request that a cooperative interrupt leaves for the run (see
// FInterruptScope in platform/interrupt.h), shared by the handlers of each
// system. Only the interrupt files include this.
#pragma once

// Called by a handler as an interrupt comes in: true when a scope is alive and
// no interrupt asked before, in which case the request is now set and the
// handler only returns. Lock-free and async-signal-safe.
bool appTakeCooperativeInterrupt();

// Tells the handler of this system that the run has ended after a request
// (appEndInterrupted, or the last scope going away): on Windows the handler
// of a closing console waits for it. Nothing on POSIX systems.
void appNoteRunEnded();
