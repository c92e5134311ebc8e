/*
 * Defines the module pointer, null until a suite's set-up fills it.
 */
#include "tests/win32/module_fixture.h"

host::EffectModule* ModuleTest::module = nullptr;
