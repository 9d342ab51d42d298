// Stand-ins the shell's tests put in the gump tree and the speech line: a gump that records the
// keys it gets (of a chosen kind), and a text prompt that records characters and prompt answers.
#pragma once

#include <string>
#include <vector>

#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "world/speech/speech_line.h"

class KeyGump : public CGump {
public:
    enum class Kind { Plain, TextField, UnicodeTextField };
    explicit KeyGump(Kind kind = Kind::Plain) : kind_(kind) {
        width = 100;
        height = 20;
        Link(nullptr);
    }
    void OnKey(uint32_t key) override { keys.push_back(key); }
    bool IsInputControl() const override { return kind_ == Kind::TextField; }
    bool IsUnicodeInputControl() const override { return kind_ == Kind::UnicodeTextField; }

    std::vector<uint32_t> keys;

private:
    Kind kind_;
};

class RecordingPrompt : public CTextPrompt {
public:
    void OnChar(uint32_t code) override { chars.push_back(code); }
    bool IsServerPromptPending() const override { return serverPrompt; }
    void SendPromptReply(int32_t, std::string_view text) override {
        replies.emplace_back(text.begin(), text.end());
        serverPrompt = false;
    }

    bool serverPrompt = false;
    std::vector<uint32_t> chars;
    std::vector<std::u16string> replies;
};

// Makes the prompt the one text prompt while it lives.
class ScopedPrompt {
public:
    ScopedPrompt() { SetTextPrompt(&prompt); }
    ~ScopedPrompt() { SetTextPrompt(nullptr); }
    RecordingPrompt prompt;
};
