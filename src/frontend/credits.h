// The credits: "credits.dat" lines scrolled up over a background picture with music, in a loop
// of their own over the program's message queue (a song's end plays the next), paced at 33 ms
// a frame by the program's clock, until a key or a mouse button ends them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/text/wstring.h"

// Keeps 33 ms a frame: the balance collects how much each frame's work ran over (negative) or
// under its frame.
class CFramePacer {
public:
    static constexpr int32_t kFramesPerSecond = 30;
    static constexpr int32_t kMsPerFrame = 33;

    void MarkEnd(uint32_t now) { beforeWork_ = now; }
    void MarkStart(uint32_t now) { afterWork_ = now; }
    void AddFrame() { balance_ += static_cast<int32_t>(beforeWork_ + kMsPerFrame - afterWork_); }
    bool IsAhead() const { return balance_ < 0; }
    // The whole frames the balance owes; the rest of the debt stays.
    int32_t TakeWholeFrames() {
        const int32_t frames = -(balance_ / kMsPerFrame);
        balance_ %= kMsPerFrame;
        return frames;
    }
    int32_t TakeDebt() {
        const int32_t debt = balance_;
        balance_ = 0;
        return debt;
    }
    int32_t Balance() const { return balance_; }

private:
    uint32_t beforeWork_ = 0;
    uint32_t afterWork_ = 0;
    int32_t balance_ = 0;
};

struct CreditLine {
    CWString text;
    uint16_t colour = 0;
    int32_t font = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The credits file read: the text lines with their colour and font, and the songs in order.
struct CreditsText {
    std::vector<CreditLine> lines;
    std::vector<int32_t> songs;
};
// Reads the file's text; the default colour and font persist between calls (they are the run's).
CreditsText ParseCredits(std::string_view text);
// The defaults back to colour 0x7777 and font 0.
void ResetCreditDefaults();

class CCreditsScreen {
public:
    static constexpr int32_t kBackgroundArt = 1280;
    static constexpr int32_t kMenuArt = 5500;
    static constexpr int32_t kStartOffset = -30;

    bool Load();
    // False when there is nothing to show; else runs to the end and restores the menu picture.
    bool Run();
    void Step();
    void Draw();

    bool Finished() const { return finished_; }
    // True when the window was closed while the credits ran.
    bool WindowClosed() const { return closed_; }
    int32_t TopLine() const { return top_; }
    int32_t Offset() const { return offset_; }
    const std::vector<CreditLine>& Lines() const { return text_.lines; }
    CFramePacer& Pacer() { return pacer_; }
    // Moves the text `frames` pixels up.
    void Scroll(int32_t frames);

private:
    void HandleOneMessage();

    CreditsText text_;
    size_t song_ = 0;
    int32_t top_ = 0;
    int32_t offset_ = kStartOffset;
    bool finished_ = false;
    bool closed_ = false;
    CFramePacer pacer_;
};

// The main menu's credits button: runs the credits; a window closed meanwhile shuts the program
// down in the normal way with exit code 1.
void RunCreditsScreen();
