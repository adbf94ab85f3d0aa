#pragma once
// The one list of the engine classes that are reached by name. The program's entry and the
// test programs call it before anything looks a class up: static initialisers in a static
// library are dropped by the linker when nothing else references their object file.
namespace nyx {

// Registers every engine class once; later calls do nothing.
void registerEngineClasses();

}  // namespace nyx
