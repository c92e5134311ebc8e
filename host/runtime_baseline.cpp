// A module with no effect in it, built with the same compiler, flags and C++ runtime as
// Orvane.dll. The validator loads and unloads it to tell what the runtime itself keeps
// per load (its static start-up runs on every load) from what the effect keeps.
#include <new>

extern "C" __attribute__((dllexport)) int BaselineTouch(int value) {
    int* cell = new (std::nothrow) int(value);
    const int result = cell ? *cell : 0;
    delete cell;
    return result;
}
