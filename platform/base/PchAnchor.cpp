// Gives the shared precompiled header a target to be built in; it defines nothing.
