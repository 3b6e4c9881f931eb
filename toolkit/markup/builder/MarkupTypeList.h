// The list of every markup class. The engine's start enters them into the type registry and
// registers their properties before the first context is made (MarkupCreateContext does; a
// program that makes a window-free context itself calls it first): a value store is sized
// when it is made, so a property registered later would not fit in it.
#pragma once

// Enters every markup class into the registry and registers every class's properties; once
// per process, later calls return at once. Naming each class also keeps its object file (and
// so its type) in every program that links the markup library.
void MarkupRegisterTypes();
