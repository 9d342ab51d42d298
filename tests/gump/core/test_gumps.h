// Gumps for the framework's tests: a window with a solid frame (or a frame with holes) that
// records the events it gets and can run an action from inside any of them; and kinds that
// answer one type test.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "windows/world/overlays/bark_gump.h"

class TestGump : public CGump {
public:
    // A frame of w x h pixels of `colour`; 0 makes the whole frame transparent.
    TestGump(int32_t px, int32_t py, int32_t w, int32_t h, uint16_t colour = 0x1234,
             CGump* parentGump = nullptr) {
        x = px;
        y = py;
        width = w;
        height = h;
        AllocateFrame(0, w, h);
        for (uint16_t& p : frames[0].pixels) {
            p = colour;
        }
        Link(parentGump);
    }
    ~TestGump() override { Run(onDestroy); }

    void SetPixel(int32_t px, int32_t py, uint16_t colour) { frames[0].Row(py)[px] = colour; }

    void OnLButtonDown(int32_t px, int32_t py) override { Record("ldown", px, py, onLeftDown); }
    void OnLButtonUp(int32_t px, int32_t py) override {
        SetCapturedGumpRelease();
        Record("lup", px, py, onLeftUp);
    }
    void OnRButtonDown(int32_t px, int32_t py) override { Record("rdown", px, py, nullptr); }
    void OnRButtonUp(int32_t px, int32_t py) override {
        SetCapturedGumpRelease();
        Record("rup", px, py, nullptr);
    }
    void OnMouseWheel(int32_t px, int32_t py, int32_t notches) override {
        wheel += notches;
        Record("wheel", px, py, nullptr);
    }
    void OnMouseMove(int32_t px, int32_t py) override { Record("move", px, py, nullptr); }
    void OnMouseLeave() override { Record("leave", 0, 0, nullptr); }
    void HandleCapturedMouseMove(int32_t px, int32_t py) override {
        Record("captured", px, py, nullptr);
    }
    void OnHover() override {
        ++hovers;
        Run(onHover);
    }
    void Update() override {
        ++updates;
        Run(onUpdate);
    }
    void Draw(const Rect& clip) override {
        ++draws;
        CGump::Draw(clip);
        Run(onDraw);
    }
    void OnKey(uint32_t key) override { keys.push_back(key); }
    void OnFocusLost() override { ++focusLost; }
    bool HasColorKey() const override { return colourKey; }
    bool IsClosable() const override { return closable; }
    bool UsesScreenOffset() const override { return screenOffset; }

    // The event names with their local points, e.g. "ldown 3,4".
    std::vector<std::string> events;
    int hovers = 0;
    int updates = 0;
    int draws = 0;
    int focusLost = 0;
    int wheel = 0;
    std::vector<uint32_t> keys;
    bool colourKey = true;
    bool closable = true;
    bool screenOffset = false;
    // Whether a release lets the mouse go.
    bool releasesCapture = true;
    std::function<void(TestGump*)> onLeftDown, onLeftUp, onHover, onUpdate, onDraw, onDestroy;

private:
    void SetCapturedGumpRelease() {
        if (releasesCapture) {
            ClearCapturedGumpIf(this);
        }
    }
    void Record(const char* name, int32_t px, int32_t py,
                const std::function<void(TestGump*)>& action) {
        events.push_back(std::string(name) + " " + std::to_string(px) + "," + std::to_string(py));
        Run(action);
    }
    // The action may delete this gump, and with it the function itself: it runs from a copy.
    void Run(const std::function<void(TestGump*)>& action) {
        if (auto copy = action) {
            copy(this);
        }
    }
};

// Gumps that answer one type test true, for the rules that go by kind.
#define QM_KIND_GUMP(Name, TestName)                    \
    class Name : public TestGump {                      \
    public:                                             \
        using TestGump::TestGump;                       \
        bool TestName() const override { return true; } \
    }

QM_KIND_GUMP(ButtonKindGump, IsButtonGump);
QM_KIND_GUMP(CharCreationKindGump, IsCharCreationGump);
QM_KIND_GUMP(ContainerKindGump, IsContainerGump);
QM_KIND_GUMP(PaperdollKindGump, IsPaperdollGump);
QM_KIND_GUMP(StatusKindGump, IsStatusGump);
QM_KIND_GUMP(OptionsKindGump, IsOptionsGump);
QM_KIND_GUMP(GenericKindGump, IsGenericGump);
QM_KIND_GUMP(EffectKindGump, IsEffectGump);
QM_KIND_GUMP(WorldViewKindGump, IsWorldViewGump);

// An overhead text with a solid frame, over an owner object or attached to a window.
class TestBark : public CBarkGump {
public:
    TestBark(int32_t px, int32_t py, int32_t w, int32_t h) {
        x = px;
        y = py;
        width = w;
        height = h;
        AllocateFrame(0, w, h);
        for (uint16_t& p : frames[0].pixels) {
            p = 0x0C0C;
        }
        Link(nullptr);
    }
};
