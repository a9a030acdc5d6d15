/*
 * Turns an animation and a time in seconds into textured quads. Sample converts the time to a
 * phase, lets the motion's tracks pose the bones, then walks the bones in draw order to place
 * parts, faces, props and worn parts; effects follow, tinting those quads or adding their own
 * behind them in the list. Lengths stay in skin pixels until a quad is made, and mirroring comes
 * last, so the earlier steps need not know about it. Nothing is kept between calls: the same
 * definition, time and worn names give the same frame.
 */
#include "engine/anim/Puppet.h"

#include "engine/base/Names.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include <numbers>

namespace Brakk::Engine {

namespace {

float Blended(KeyBlend blend, float a, float b, float u) {
    switch (blend) {
        case KeyBlend::Step:
            return a;
        case KeyBlend::Linear:
            return a + (b - a) * u;
        case KeyBlend::Smooth:
            break;
    }
    // Half a cosine wave eases out of one key and into the next: a quarter of the way from 0 to 10
    // gives about 1.46, halfway gives 5.
    float s = (1 - std::cos(u * std::numbers::pi_v<float>)) / 2;
    return a + (b - a) * s;
}

Vec2 Rotated(Vec2 v, float degrees) {
    float r = glm::radians(degrees);
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Scales rest at 1 and the other channels at 0; Pose starts its values from the same defaults.
float DefaultValue(Channel channel) {
    return channel == Channel::ScaleX || channel == Channel::ScaleY ? 1.0f : 0.0f;
}

bool Names(std::span<const std::string> names, std::string_view name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return NameEquals(n, name); });
}

// "huntinghat" or one of its looks, "huntinghat_glue".
bool IsWornProp(std::span<const std::string> worn, std::string_view prop) {
    for (const std::string& name : worn) {
        if (NameEquals(prop, name)) return true;
        // The underscore must follow the name directly, so "huntinghats" is a different prop. The
        // size test keeps the index in range.
        if (prop.size() > name.size() && prop[name.size()] == '_' &&
            NameEquals(prop.substr(0, name.size()), name))
            return true;
    }
    return false;
}

}  // namespace

int Rig::FindBone(std::string_view boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (NameEquals(bones[i].name, boneName)) return static_cast<int>(i);
    }
    return -1;
}

float Track::Sample(float phase, bool loops) const {
    if (keys.empty()) return DefaultValue(channel);
    if (keys.size() == 1) return keys.front().value;
    const Key& first = keys.front();
    const Key& last = keys.back();
    if (phase < first.phase || phase >= last.phase) {
        if (!loops) return phase < first.phase ? first.value : last.value;
        // Across the seam of a loop: from the last key to the first one of the next pass.
        float span = first.phase + 1 - last.phase;
        // With keys at 0.2 and 0.8 the seam is 0.4 long: phase 0.9 is 0.1 into it (a quarter), and
        // phase 0.1 is 0.3 into it (three quarters).
        float into = phase >= last.phase ? phase - last.phase : phase + 1 - last.phase;
        // Keys at 0 and 1 leave a seam of no width, which must not be divided by.
        return span > 0 ? Blended(blend, last.value, first.value, into / span) : first.value;
    }
    // Finds the first key after the phase. The checks above guarantee that it and the key before
    // it exist, provided the keys are in order. Of two keys at one phase the later takes over at
    // that phase, which makes a jump.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), phase, [](float p, const Key& k) { return p < k.phase; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.phase - a.phase;
    return span > 0 ? Blended(blend, a.value, b.value, (phase - a.phase) / span) : b.value;
}

const PuppetPart* SkinView::FindFace(std::string_view expression) const {
    for (auto& [name, part] : faces) {
        if (NameEquals(name, expression)) return part;
    }
    return nullptr;
}

// Only the choice of keys falls back from back to front; the skin's parts and the draw order still
// follow the definition's own view.
PuppetAnimation::PuppetAnimation(Definition definition) : mDef(std::move(definition)) {
    mKeysView = mDef.view;
    if (mDef.motion && !mDef.motion->hasView[static_cast<int>(mKeysView)] && mKeysView == PuppetView::Back) {
        mKeysView = PuppetView::Front;
    }
}

void PuppetAnimation::Pose(float phase, const SkinView& skin, const std::vector<Track>& tracks,
                           std::vector<BonePose>& out) const {
    const Rig& rig = *mDef.skin->rig;
    const std::size_t count = rig.bones.size();
    // Channel values per bone, defaults first, then whatever the motion keys.
    std::vector<std::array<float, ChannelCount>> values(count, {0, 0, 0, 1, 1, 0});
    const bool loops = mDef.motion && mDef.motion->loops;
    for (const Track& track : tracks) {
        // Tracks for bones outside the rig are dropped. When two tracks key the same bone and
        // channel, the later one wins.
        if (track.bone < 0 || static_cast<std::size_t>(track.bone) >= count) continue;
        values[track.bone][static_cast<int>(track.channel)] = track.Sample(phase, loops);
    }
    out.assign(count, {});
    for (std::size_t i = 0; i < count; ++i) {
        const auto& v = values[i];
        Vec2 offset{v[static_cast<int>(Channel::X)], v[static_cast<int>(Channel::Y)]};
        // A top bone whose joint is 80 pixels up moves to 40 at a drop of 0.5 and to 0 at 1,
        // before any keyed Y is counted.
        offset.y -= v[static_cast<int>(Channel::Drop)] * skin.joints[i].y;
        float rotation = v[static_cast<int>(Channel::Rotation)];
        BonePose& pose = out[i];
        pose.scale = {v[static_cast<int>(Channel::ScaleX)], v[static_cast<int>(Channel::ScaleY)]};
        int parent = rig.bones[i].parent;
        if (parent < 0) {
            pose.position = skin.joints[i] + offset;
            pose.rotation = rotation;
        } else {
            // The parent's pose must already be final, which is why a rig lists parents before
            // their children.
            const BonePose& up = out[parent];
            Vec2 rest = skin.joints[i] - skin.joints[parent];
            // The rest offset turns with the parent: a child 20 pixels to the right of a parent at
            // (0, 100) turned by 90 degrees lands at (0, 120). The parent's scale is not passed
            // down, so scaling a bone stretches only what is drawn on it.
            pose.position = up.position + Rotated(rest + offset, up.rotation);
            pose.rotation = up.rotation + rotation;
        }
    }
}

const PuppetPart* PuppetAnimation::FaceAt(float phase, const SkinView& skin) const {
    if (skin.faces.empty()) return nullptr;
    std::string_view face = "base";
    if (mDef.motion) {
        // The last key at or before the phase wins. Unlike a track, faces do not carry over the
        // seam of a loop: before the first key the base face shows.
        for (const FaceKey& key : mDef.motion->faces) {
            if (key.phase > phase) break;
            face = key.face;
        }
    }
    if (NameEquals(face, "base")) face = mDef.face;
    const PuppetPart* part = face.empty() ? nullptr : skin.FindFace(face);
    // An expression this skin lacks shows its first face rather than no face at all.
    return part ? part : skin.faces.front().second;
}

void PuppetAnimation::ApplyTint(const Definition::Play& play, float seconds, PuppetFrame& out,
                                const std::vector<int>& quadBones) const {
    const Effect& fx = *play.effect;
    float t = seconds - play.start;
    if (t < 0) return;
    const float share = fx.fadeIn > 0 ? std::min(1.0f, t / fx.fadeIn) : 1.0f;
    const Color tint = Color::Lerp(Color{}, fx.tint, share);
    const Rig& rig = *mDef.skin->rig;
    // Entry q of quadBones describes quad q, because effects only append after the bones' quads.
    // Stopping at its size leaves quads of earlier effects untinted.
    for (std::size_t q = 0; q < quadBones.size(); ++q) {
        const std::string& bone = rig.bones[quadBones[q]].name;
        bool hit =
            std::any_of(fx.tinted.begin(), fx.tinted.end(), [&](auto& b) { return NameEquals(b, bone); });
        if (!hit) continue;
        Color& c = out.quads[q].tint;
        // Multiplying lets several tints add up on one quad, and alpha stays as it was.
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
    }
}

void PuppetAnimation::AddEffect(const Definition::Play& play, float seconds,
                                const std::vector<BonePose>& bones, PuppetFrame& out) const {
    const Effect& fx = *play.effect;
    if (fx.parts.empty()) return;
    float t = seconds - play.start;
    if (t < 0) return;
    int bone = mDef.skin->rig->FindBone(fx.bone);
    Vec2 centre = fx.offset;
    // The offset turns with the bone. When the rig has no such bone, the offset counts from the
    // puppet's origin instead.
    if (bone >= 0) centre = bones[bone].position + Rotated(fx.offset, bones[bone].rotation);
    const float ppu = out.pixelsPerUnit;
    const float fade = fx.fadeIn > 0 ? std::min(1.0f, t / fx.fadeIn) : 1.0f;
    const float period = fx.period > 0 ? fx.period : 1.0f;
    const float tau = 2 * std::numbers::pi_v<float>;
    auto emit = [&](int i, Vec2 at, float rotation, float scale, float alpha) {
        PuppetQuad quad;
        quad.part = fx.parts[static_cast<std::size_t>(i) % fx.parts.size()];
        quad.position = at / ppu;
        quad.rotation = rotation;
        quad.scale = {scale, scale};
        quad.tint.a = std::clamp(alpha, 0.0f, 1.0f);
        // Copies that have faded out completely add no quad.
        if (quad.tint.a > 0) out.quads.push_back(quad);
    };
    for (int i = 0; i < fx.count; ++i) {
        // Spreads the copies evenly over one period: four copies get 0, 0.25, 0.5 and 0.75.
        float share = static_cast<float>(i) / static_cast<float>(fx.count);
        switch (fx.kind) {
            case EffectKind::Tint:
                break;
            case EffectKind::Orbit: {
                float angle = tau * (t / period + share);
                Vec2 at = centre + Vec2{fx.radius.x * std::cos(angle), fx.radius.y * std::sin(angle)};
                // Nearer the viewer on the lower half of the ellipse: a little bigger there.
                float near = 1 - 0.15f * std::sin(angle);
                emit(i, at, glm::degrees(angle) * 0.5f, near, fade);
                break;
            }
            case EffectKind::Rise: {
                // Copies start one after another: with three copies and a period of 3 seconds, the
                // last one waits 2 seconds. From then on each repeats its rise every period.
                float local = t - share * period;
                if (local < 0) break;
                float u = std::fmod(local / period, 1.0f);
                Vec2 at = centre + Vec2{std::sin(u * tau) * fx.radius.x, fx.distance * u};
                // Fades in over the first fifth of the rise and out over the rest, so u = 0.1 and
                // u = 0.6 both give 0.5. Alpha is 0 at both ends, which hides the jump back to the
                // bottom.
                float alpha = u < 0.2f ? u / 0.2f : (1 - u) / 0.8f;
                emit(i, at, 20 * u, 0.6f + fx.growth * u, alpha * fade);
                break;
            }
            case EffectKind::Burst: {
                // A burst happens once and shows nothing after its period, whereas orbits and
                // rises go on.
                if (t > period) break;
                // Each copy takes the middle of an equal slice of the fan: aim 90, spread 360 and
                // four copies give -45, 45, 135 and 225 degrees. Without the half step, the
                // directions would no longer be centred on the aim.
                float degrees =
                    fx.aim - fx.spread / 2 + fx.spread * (static_cast<float>(i) + 0.5f) / fx.count;
                Vec2 direction = Rotated({1, 0}, degrees);
                Vec2 at = centre + direction * (fx.radius.x + fx.distance * t) +
                          Vec2{0, -0.5f * fx.gravity * t * t};
                float u = t / period;
                emit(i, at, degrees - 90, 1 + fx.growth * u, (1 - u * u) * fade);
                break;
            }
        }
    }
}

void PuppetAnimation::Sample(float seconds, PuppetFrame& out, std::span<const std::string> worn) const {
    // Cleared before the early returns, so a missing skin, rig or view gives an empty frame and
    // not the previous one.
    out.quads.clear();
    if (!mDef.skin || !mDef.skin->rig) return;
    const Rig& rig = *mDef.skin->rig;
    out.pixelsPerUnit = rig.pixelsPerUnit;
    const auto& skinView = mDef.skin->views[static_cast<int>(mDef.view)];
    if (!skinView) return;

    float phase = 0;
    static const std::vector<Track> noTracks;
    const std::vector<Track>* tracks = &noTracks;
    if (mDef.motion) {
        float length = mDef.length > 0 ? mDef.length : mDef.motion->length;
        float raw = length > 0 ? seconds / length : 1.0f;
        // At length 2, second 2.5 is phase 0.25 in a loop and 1 otherwise. A length of 0 gives the
        // last phase, which a loop wraps to 0.
        phase = mDef.motion->loops ? raw - std::floor(raw) : std::clamp(raw, 0.0f, 1.0f);
        if (mDef.motion->hasView[static_cast<int>(mKeysView)])
            tracks = &mDef.motion->tracks[static_cast<int>(mKeysView)];
    }

    std::vector<BonePose> bones;
    Pose(phase, *skinView, *tracks, bones);

    std::vector<int> quadBones;  // the bone of each quad, for tints
    // Adds to both lists together, since ApplyTint relies on their indices matching.
    auto place = [&](int index, const PuppetPart* part) {
        const BonePose& pose = bones[index];
        PuppetQuad quad;
        quad.part = part;
        quad.position = pose.position / rig.pixelsPerUnit;
        quad.rotation = pose.rotation;
        quad.scale = pose.scale;
        out.quads.push_back(quad);
        quadBones.push_back(index);
    };
    for (int index : rig.draw[static_cast<int>(mDef.view)]) {
        const PuppetPart* part = nullptr;
        switch (rig.bones[index].draws) {
            case BoneDraws::Part:
                part = skinView->parts[index];
                break;
            case BoneDraws::Face:
                part = FaceAt(phase, *skinView);
                break;
            case BoneDraws::Prop:
                if (mDef.prop && !IsWornProp(worn, mDef.prop->name)) part = mDef.prop->part.get();
                break;
        }
        if (part) place(index, part);
        // Worn parts go over the bone's own part (a hat over the hair), even on a bone that shows none.
        for (const WornPart& wornPart : skinView->worn) {
            if (wornPart.bone == index && Names(worn, wornPart.name)) place(index, wornPart.part);
        }
    }
    // Effects get clip seconds and not the phase, so they do not start again with each pass of a
    // looping motion.
    for (const auto& play : mDef.effects) {
        if (!play.effect) continue;
        if (play.effect->kind == EffectKind::Tint) {
            ApplyTint(play, seconds, out, quadBones);
        } else {
            AddEffect(play, seconds, bones, out);
        }
    }

    // Position, rotation and horizontal scale must flip together to mirror the picture about the
    // vertical axis; effect quads are included.
    if (mDef.mirrored) {
        for (PuppetQuad& quad : out.quads) {
            quad.position.x = -quad.position.x;
            quad.rotation = -quad.rotation;
            quad.scale.x = -quad.scale.x;
        }
    }
}

}  // namespace Brakk::Engine
