// Gives the tests' precompiled header a target to be built in; it defines nothing.
