#pragma once
// Cut-out puppets. A rig names bones (a tree of pivots) and the order its parts are drawn in for each
// view; a skin gives a character's joints and SVG parts for each view; a motion keys the bones'
// angles and offsets over one pass, in the shared library; a PuppetAnimation is one named animation
// of one character (a motion, a view, a face, perhaps a held prop and an effect), sampled into a
// PuppetFrame: a handful of textured quads in draw order.
//
// Units: skins are drawn in pixels with the feet of the character at the origin. Motions key angles
// in degrees counter-clockwise (so + swings a hanging limb forward in a side view facing right) and
// offsets in pixels with y up. A frame gives positions in world units (pixels / pixels-per-unit) with
// y up and the puppet's origin between its feet.

#include "engine/base/Math.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Brakk::Engine {

enum class PuppetView { Side, Front, Back };
constexpr int PuppetViewCount = 3;

// One picture of a skin, an effect or a prop: a standalone SVG document of its own.
struct PuppetPart {
    std::string name;  // "head", "face-grin", "star"
    std::string svg;   // the whole document, viewBox in pixels
    Vec2 size{0, 0};   // pixels at scale 1
    Vec2 pivot{0, 0};  // pixels from the document's top-left corner
    // The same picture as an element of its authored drawing, for the renderer's sprites:
    // "cast/jasko/side.svg#head", and the pivot in pixels from that drawing's lower-left corner, y up.
    std::string reference;
    Vec2 drawingPivot{0, 0};
};

// One part placed in a frame.
struct PuppetQuad {
    const PuppetPart* part = nullptr;  // owned by the cast library, which outlives its clips' users
    Vec2 position{0, 0};               // world units: where the part's pivot goes, from the puppet's origin
    float rotation = 0;                // degrees counter-clockwise about the pivot
    Vec2 scale{1, 1};                  // x negative when mirrored
    Color tint{1, 1, 1, 1};            // alpha fades effects in and out
};

struct PuppetFrame {
    float pixelsPerUnit = 100;
    std::vector<PuppetQuad> quads;  // back to front
};

// ---- definitions (read from content by CastLibrary)

enum class BoneDraws { Part, Face, Prop };

struct RigBone {
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1 at the top
    BoneDraws draws = BoneDraws::Part;
};

struct Rig {
    std::string name;
    float pixelsPerUnit = 100;
    std::string motionsFile;                             // relative to the cast folder
    std::vector<RigBone> bones;                          // parents before their children
    std::array<std::vector<int>, PuppetViewCount> draw;  // bone indices, back to front
    int FindBone(std::string_view name) const;
};

// How a track moves between two keys.
enum class KeyBlend { Smooth, Linear, Step };

struct Key {
    float phase = 0;  // 0..1 of a pass
    float value = 0;
};

// Drop lowers a bone by a share of its joint's height above the feet: 1 puts it on the ground, whatever
// the character's size (sitting, lying, falling).
enum class Channel { Rotation, X, Y, ScaleX, ScaleY, Drop };
constexpr int ChannelCount = 6;

struct Track {
    int bone = -1;
    Channel channel = Channel::Rotation;
    KeyBlend blend = KeyBlend::Smooth;
    std::vector<Key> keys;  // ordered by phase
    float Sample(float phase, bool loops) const;
};

struct FaceKey {
    float phase = 0;
    std::string face;  // an expression of the skin; "base" for the animation's own face
};

struct Motion {
    std::string name;
    float length = 1;  // seconds of one pass, unless an animation says otherwise
    bool loops = false;
    std::array<std::vector<Track>, PuppetViewCount> tracks;
    std::array<bool, PuppetViewCount> hasView{};  // a view without keys falls back (back -> front)
    std::vector<FaceKey> faces;                   // ordered by phase
};

// Something a character can put on and take off (a hat), drawn on a bone in every animation while
// the puppet wears it.
struct WornPart {
    std::string name;  // "huntinghat"
    int bone = -1;     // the rig bone it sits on
    const PuppetPart* part = nullptr;
};

// A skin: one character's art and joints for each view of a rig.
struct SkinView {
    std::vector<Vec2> joints;                          // per rig bone, pixels, y up
    std::vector<const PuppetPart*> parts;              // per rig bone, or nullptr where it shows nothing
    std::vector<std::unique_ptr<PuppetPart>> storage;  // owns the parts above, the faces and the worn parts
    std::vector<std::pair<std::string, const PuppetPart*>> faces;  // "neutral" -> its part
    std::vector<WornPart> worn;
    const PuppetPart* FindFace(std::string_view expression) const;
};

struct Skin {
    std::string name;
    std::shared_ptr<const Rig> rig;
    std::array<std::optional<SkinView>, PuppetViewCount> views;
};

enum class EffectKind { Orbit, Rise, Burst, Tint };

// An effect: copies of its parts moving by a rule about a bone, or a tint over some bones' parts.
struct Effect {
    std::string name;
    EffectKind kind = EffectKind::Tint;
    std::vector<const PuppetPart*> parts;  // copies cycle through these
    std::vector<std::unique_ptr<PuppetPart>> storage;
    std::string bone = "head";
    Vec2 offset{0, 0};                // pixels from the bone's pivot, y up
    int count = 1;                    // copies
    float period = 1;                 // seconds: one orbit, one rise, or the flight of a burst
    Vec2 radius{0, 0};                // orbit: half axes; burst: x is how far out the copies start
    float distance = 0;               // rise: height; burst: speed in pixels a second
    float aim = 90;                   // burst: degrees of the fan's centre (90 is up, 0 forward)
    float spread = 360;               // burst: degrees of the fan, centred on the aim
    float gravity = 0;                // burst: pixels a second squared, downwards
    float growth = 0;                 // rise and burst: added scale over the period
    float fadeIn = 0;                 // seconds from nothing to full
    Color tint{1, 1, 1, 1};           // tint: the colour multiplied in, fully after fadeIn
    std::vector<std::string> tinted;  // tint: the bones whose parts take it
};

// A prop held in the hand of a rig's prop bone.
struct HeldProp {
    std::string name;
    std::unique_ptr<PuppetPart> part;
};

// One named animation of one character.
class PuppetAnimation {
  public:
    struct Definition {
        std::shared_ptr<const Skin> skin;
        std::shared_ptr<const Motion> motion;
        PuppetView view = PuppetView::Side;
        bool mirrored = false;  // side views face right; mirrored faces left
        float length = 1;       // seconds of the clip
        std::string face;       // the base face; "" for the skin's first
        std::shared_ptr<const HeldProp> prop;
        struct Play {
            std::shared_ptr<const Effect> effect;
            float start = 0;  // seconds into the clip
        };
        std::vector<Play> effects;
    };

    explicit PuppetAnimation(Definition definition);

    const Definition& Def() const { return mDef; }
    // The pose at `seconds` into the clip (not quantised to frames: the clip does that), with the
    // skin's worn parts of the names in `worn` on their bones. A held prop named after a worn part, or
    // a look of it ("huntinghat_glue"), is that part in the hand, so it is not held while worn.
    void Sample(float seconds, PuppetFrame& out, std::span<const std::string> worn = {}) const;

  private:
    struct BonePose {
        Vec2 position{0, 0};  // pixels, y up
        float rotation = 0;   // degrees
        Vec2 scale{1, 1};
    };
    void Pose(float phase, const SkinView& skin, const std::vector<Track>& tracks,
              std::vector<BonePose>& out) const;
    const PuppetPart* FaceAt(float phase, const SkinView& skin) const;
    void AddEffect(const Definition::Play& play, float seconds, const std::vector<BonePose>& bones,
                   PuppetFrame& out) const;
    void ApplyTint(const Definition::Play& play, float seconds, PuppetFrame& out,
                   const std::vector<int>& quadBones) const;

    Definition mDef;
    PuppetView mKeysView;  // the view whose keys drive this one
};

}  // namespace Brakk::Engine
