// Footsteps: the action and frame a mobile shows, and the sound its feet make on them.
#include "app/data/body_tables.h"
#include "app/settings/settings.h"
#include "audio/sound.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"

// A running server animation overrides movement and standing; otherwise the body type, its flags
// and the gait decide.
void CMobile::ChooseMobileAction(int32_t& action, int32_t& frame) const {
    if (serverAnimRunning) {
        action = serverAnimAction + serverAnimCounter;
        frame = serverAnimFrame;
        return;
    }
    const CMobTypeTable& types = GetBodyInfoTable();
    const int32_t type = types.GetType(graphic);
    const bool run = running != 0;
    int32_t frames = 5;
    if (type == kMobAnimal && !types.HasFlag20(graphic)) {
        action = run ? 1 : 0;
    } else if (type == kMobMonster || type == kMobSeaMonster || type == kMobAnimal) {
        if (types.HasFlag40(graphic)) {
            action = run ? 1 : 0;
        } else {
            frames = 10;
            action = run && types.HasFlag08(graphic) ? 19 : 0;
        }
    } else if (standing) {
        action = 7;
        frames = 1;
    } else if (type == kMobHuman && layers[kLayerMount]) {
        action = run ? 24 : 23;
    } else {
        frames = 10;
        const CItem* held = layers[1];
        // Only the player gets the light-carrying walk and run.
        const bool torch = IsPlayer() && held && (held->GetTileFlags() & kTileFlagLightSource);
        action = run ? (torch ? 6 : 4) : (torch ? 2 : 0);
    }
    // The cycle is one shorter than the frame count: 5 gives frames 0 to 3, and 10 gives 0 to 8. A
    // single frame is kept out of the modulo, which would divide by zero.
    frame = frames > 1 ? frameCounter % (frames - 1) : 0;
}

int32_t CMobile::GetStepSoundId() const {
    if (graphic >= 1000 || IsDead() || standing || (statusFlags & kStatusFlagHidden)) {
        return 0;
    }
    if (!g_Footsteps || GetBodyInfoTable().GetType(graphic) != kMobHuman) {
        return 0;
    }
    int32_t action = 0, frame = 0;
    ChooseMobileAction(action, frame);
    // On a 10-frame walk or run, each foot sounds once per cycle, at frames 1 and 6.
    if ((action >= 0 && action <= 7) || action == 23) {
        return frame == 1 ? 299 : (frame == 6 ? 300 : 0);
    }
    // The mounted run cycles through frames 0 to 3, so its two hoof sounds fall on 1 and 3.
    if (action == 24) {
        return frame == 1 ? 297 : (frame == 3 ? 298 : 0);
    }
    return 0;
}

void CMobile::PlayStepSound() {
    const int32_t id = GetStepSoundId();
    if (id == 0) {
        return;
    }
    // The player's own steps play without a map position; those of others are placed at their
    // cell.
    if (IsPlayer()) {
        PlaySound(id, 0, -1000, 0, 14, 1);
    } else {
        PlaySoundAt(id, MapPoint{x, y}, 1.0f, 0, 14, 1);
    }
}
