// An effect made by LoadEffect with its dialog, driven as a host and a user drive it:
// slots through raw indexes, controls through real window messages.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/dialog_loop.h"
#include "res/resource_ids.h"
#include "tests/win32/module_fixture.h"

class EffectSessionTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        effect = new host::EffectInstance(Load());
        dialog = reinterpret_cast<HWND>(static_cast<uintptr_t>(effect->Call(host::SlotGetWindowHandle)));
        ASSERT_NE(dialog, nullptr);
        host::PumpDialogMessages(dialog);
    }
    void TearDown() override {
        if (host().running) Stop();
        effect->Destroy();
        EXPECT_TRUE(effect->imbalances.empty()) << "a slot left the stack unbalanced";
        delete effect;
        host::PumpDialogMessages(nullptr);
        ModuleTest::TearDown();
    }

    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    // The chart window: its control identifier is the base plus the instance number.
    HWND Chart() const { return Item(IDC_CHART_BASE + host().InstanceNumber(effect->Object())); }
    // The dialog's child windows, in their order.
    std::vector<HWND> Children() const {
        std::vector<HWND> children;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            children.push_back(child);
        return children;
    }
    std::string Text(int id) const {
        char text[4096] = {};
        GetWindowTextA(Item(id), text, sizeof text);
        return text;
    }

    // The host's message loop: dispatching to the dialog is a call into the effect.
    void Pump() { host::PumpDialogMessages(dialog); }
    LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        host::ReferenceHost::CallScope inside;
        return SendMessageA(window, message, wParam, lParam);
    }
    void Click(int id) {
        Send(Item(id), BM_CLICK, 0, 0);
        Pump();
    }
    // Typing into a field and pressing Enter: the field commits and posts its
    // notification, which the dialog handles from the queue.
    void Type(int id, const char* text) {
        SetWindowTextA(Item(id), text);
        Send(Item(id), WM_KEYDOWN, VK_RETURN, 0);
        Pump();
    }

    void Start() {
        effect->Call(host::SlotStart);
        host().running = true;
    }
    void Stop() {
        host().running = false;
        effect->Call(host::SlotStop);
        Pump();
    }
    // Blocks of 16-bit samples through Process on this thread (the host is not running a
    // processing thread here, so nothing else calls Process).
    void Feed(int blocks, const std::vector<int16_t>& samples) {
        std::vector<int16_t> copied(samples.size());
        host::Block input{};
        input.data = Word(samples.data());
        input.flags = host::KindVector | host::TypeInt16;
        input.count = input.capacity = static_cast<int32_t>(samples.size());
        host::Block output = input;
        output.data = Word(copied.data());
        host::Block* inputs[1] = {&input};
        host::Block* outputs[1] = {&output};
        for (int n = 0; n < blocks; ++n) effect->Call(host::SlotProcess, {Word(inputs), Word(outputs), 0});
    }

    host::EffectInstance* effect = nullptr;
    HWND dialog = nullptr;
};
