// orvane-chart-pictures: runs the effect as a host does on two signals, a sweep and two
// tones, and writes PNG pictures of its chart: live near the end of each run, and in
// review zoomed to a band dragged with the mouse.
//   orvane-chart-pictures <module.dll> <output folder> [--screen]
// Writes sweep-live.png, sweep-zoom.png, tones-live.png and tones-zoom.png; with
// --screen (on a real display) also sweep-band.png and tones-band.png, the window as
// the screen shows it while the rubber band is dragged.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Debian's libstb-dev: the writer's one implementation is in this program.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "host/dialog_loop.h"
#include "host/effect_module.h"
#include "host/reference_host.h"
#include "res/resource_ids.h"

using namespace host;

namespace {

constexpr int kLength = 1024;  // samples per block, the frame of the analysis
constexpr int kBlocks = 240;   // about 5.6 seconds of sound at 44100 Hz
constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;
constexpr int kHannEntry = 2;  // of the windowing list

// The sample at time n / rate of one signal.
using Signal = std::function<double(long n)>;

// A sine whose frequency rises linearly from 200 Hz to 20 kHz over the run.
double Sweep(long n) {
    const double seconds = n / kRate;
    const double duration = static_cast<double>(kBlocks) * kLength / kRate;
    const double rise = (20000.0 - 200.0) / duration;
    return 0.7 * std::sin(2 * kPi * (200.0 * seconds + 0.5 * rise * seconds * seconds));
}

// 1 kHz, and 40 dB under it, 5.5 kHz.
double Tones(long n) {
    const double seconds = n / kRate;
    return 0.5 * std::sin(2 * kPi * 1000.0 * seconds) + 0.005 * std::sin(2 * kPi * 5500.0 * seconds);
}

class Session {
public:
    explicit Session(EffectInstance& instance) : effect(instance) {
        dialog = reinterpret_cast<HWND>(static_cast<uintptr_t>(effect.Call(SlotGetWindowHandle)));
        chart = GetDlgItem(dialog, IDC_CHART_BASE + ReferenceHost::Get().InstanceNumber(effect.Object()));
    }
    bool Ready() const { return IsWindow(dialog) && IsWindow(chart); }

    LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        ReferenceHost::CallScope inside;
        return SendMessageA(window, message, wParam, lParam);
    }
    // The host's dialog loop for a while: the chart's timer refreshes it.
    void Pump(DWORD milliseconds) {
        const DWORD start = GetTickCount();
        do {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            PumpDialogMessages(dialog);
        } while (GetTickCount() - start < milliseconds);
    }
    void Run(const Signal& signal) {
        effect.Call(SlotStart);
        ReferenceHost::Get().running = true;
        std::vector<int16_t> samples(kLength), copied(kLength);
        Block input{};
        input.data = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(samples.data()));
        input.flags = KindVector | TypeInt16;
        input.count = input.capacity = kLength;
        Block output = input;
        output.data = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(copied.data()));
        Block* inputs[1] = {&input};
        Block* outputs[1] = {&output};
        for (int block = 0; block < kBlocks; ++block) {
            for (int k = 0; k < kLength; ++k) {
                samples[k] =
                    static_cast<int16_t>(std::lround(32767.0 * signal(static_cast<long>(block) * kLength + k)));
            }
            effect.Call(SlotProcess, {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(inputs)),
                                      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(outputs)), 0});
            // Blocks at a tenth of their real pace, so the refresh sees the run go by.
            if (block % 8 == 0) Pump(15);
        }
        Pump(600);  // at least two refreshes of the last frames
    }
    void Stop() {
        ReferenceHost::Get().running = false;
        effect.Call(SlotStop);
        Pump(100);
    }
    void Click(int id) {
        Send(GetDlgItem(dialog, id), BM_CLICK);
        Pump(50);
    }
    void UseHann() {
        SendMessageA(GetDlgItem(dialog, IDC_WINDOWING), CB_SETCURSEL, kHannEntry, 0);
        Send(dialog, WM_COMMAND, MAKEWPARAM(IDC_WINDOWING, CBN_SELCHANGE),
             reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_WINDOWING)));
    }
    // A rubber band from one point of the chart to another, released; screenPath, when
    // not empty, gets the window as the screen shows it with the band.
    bool Zoom(POINT from, POINT to, const std::string& screenPath) {
        Click(IDC_ZOOM_CHART);
        Send(chart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        Send(chart, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        const bool shown = screenPath.empty() || Write(screenPath, false);
        Send(chart, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        Pump(100);
        return shown;
    }
    // The chart's client area as a PNG: as it paints itself (PrintWindow), or as the
    // screen shows it.
    bool Write(const std::string& path, bool printed = true) const {
        RECT client{};
        GetClientRect(chart, &client);
        const int width = client.right, height = client.bottom;
        if (width <= 0 || height <= 0) return false;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bitmap);
        bool drawn = false;
        if (bits != nullptr && printed) {
            drawn = PrintWindow(chart, dc, PW_CLIENTONLY) != FALSE;
        } else if (bits != nullptr) {
            HDC screen = GetDC(chart);
            drawn = BitBlt(dc, 0, 0, width, height, screen, 0, 0, SRCCOPY) != FALSE;
            ReleaseDC(chart, screen);
        }
        GdiFlush();
        std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
        const unsigned char* bgra = static_cast<const unsigned char*>(bits);
        for (size_t p = 0; drawn && p < static_cast<size_t>(width) * height; ++p) {
            rgb[3 * p] = bgra[4 * p + 2];
            rgb[3 * p + 1] = bgra[4 * p + 1];
            rgb[3 * p + 2] = bgra[4 * p];
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return drawn && stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
    }
    RECT Plot() const {
        RECT client{};
        GetClientRect(chart, &client);
        return RECT{33, 15, client.right - 10, client.bottom - 30};  // where the dialog puts it
    }

    EffectInstance& effect;
    HWND dialog = nullptr;
    HWND chart = nullptr;
};

// The column of the plot that frequency hz lies on at the full range.
int ColumnOf(const RECT& plot, double hz) {
    return static_cast<int>(plot.left + hz / (kRate / 2) * (plot.right - plot.left));
}

bool Pictures(EffectModule& module, const std::string& folder, const char* name, const Signal& signal, double zoomFrom,
              double zoomTo, bool screen) {
    void* object = module.LoadEffect(&ReferenceHost::Callback, 1234, 5678);
    if (!object) return false;
    EffectInstance effect(object);
    bool ok = false;
    {
        Session session(effect);
        if (session.Ready()) {
            ShowWindow(session.dialog, SW_SHOW);
            session.UseHann();
            session.Run(signal);
            ok = session.Write(folder + "/" + name + "-live.png");
            session.Stop();
            session.Click(IDC_LAST_TRACE);
            const RECT plot = session.Plot();
            const std::string band = screen ? folder + "/" + name + "-band.png" : std::string();
            ok = session.Zoom({ColumnOf(plot, zoomFrom), plot.top + 5}, {ColumnOf(plot, zoomTo), plot.bottom - 60},
                              band) &&
                 ok;
            ok = session.Write(folder + "/" + name + "-zoom.png") && ok;
        }
    }
    effect.Destroy();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const bool screen = argc == 4 && std::string(argv[3]) == "--screen";
    if (argc != 3 && !screen) {
        std::fprintf(stderr, "usage: orvane-chart-pictures <module.dll> <output folder> [--screen]\n");
        return 2;
    }
    EffectModule module(argv[1]);
    if (!module.Loaded()) {
        std::fprintf(stderr, "orvane-chart-pictures: cannot load %s as an effect module\n", argv[1]);
        return 1;
    }
    const std::string folder = argv[2];
    bool ok = Pictures(module, folder, "sweep", Sweep, 15000.0, 21500.0, screen);
    ok = Pictures(module, folder, "tones", Tones, 500.0, 6500.0, screen) && ok;
    std::printf("%s: %s\n", folder.c_str(), ok ? "pictures written" : "some pictures could not be written");
    return ok ? 0 : 1;
}
