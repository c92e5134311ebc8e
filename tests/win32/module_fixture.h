// The module loaded once per test program, and a fresh host state per test.
#pragma once

#include <gtest/gtest.h>

#include "host/effect_module.h"
#include "host/reference_host.h"

// The module pointer is static, so the tests of a suite share one loaded module, while SetUp
// clears what an earlier test recorded.
class ModuleTest : public testing::Test {
protected:
    static void SetUpTestSuite() { module = new host::EffectModule("Orvane.dll"); }
    static void TearDownTestSuite() {
        delete module;
        module = nullptr;
    }
    void SetUp() override {
        // A fatal failure here also skips the test body, but TearDown still runs.
        ASSERT_TRUE(module->Loaded());
        host().Reset();
        module->imbalances.clear();
    }
    void TearDown() override {
        EXPECT_TRUE(module->imbalances.empty());
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(host().violations.empty()) << host().violations.front();
        EXPECT_FALSE(host().gate.ChangeOpen()) << "a change bracket was left open";
    }

    static host::ReferenceHost& host() { return host::ReferenceHost::Get(); }
    host::EffectInstance Load(int32_t value1 = 1234, int32_t value2 = 5678) {
        void* object = module->LoadEffect(&host::ReferenceHost::Callback, value1, value2);
        // ASSERT_NE needs a void function, so a null object is reported and still wrapped.
        EXPECT_NE(object, nullptr);
        return host::EffectInstance(object);
    }

    static host::EffectModule* module;
};

using host::Word;
