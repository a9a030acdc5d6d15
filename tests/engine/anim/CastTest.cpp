// The authored cast: it loads without errors, its poses keep the feet on the ground, and (with
// BRAKK_CAST_SHEETS set to a folder) it is drawn into contact sheets to be looked at.

#include "engine/anim/CastLibrary.h"
#include "engine/base/Log.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace Brakk::Engine;

namespace {

// Each test opens a CastLibrary on this folder and asks it for skins, clips and motions by name. A
// clip's Puppet samples one moment into a PuppetFrame, a list of placed quads, and the tests then
// measure those quads or paint them. LowestAnkle and RestAnkle give the same height in pixels, one
// from a sampled frame and one from the skin at rest, so that the two can be compared.
// SheetPainter serves only the contact sheets. Tests that check reporting install a Log of their
// own and compare its error count with the library's.
std::filesystem::path CastFolder() {
    return std::filesystem::path(BRAKK_SOURCE_DIR) / "content" / "cast";
}

// Draws frames straight with librsvg and Cairo, part by part, the way a renderer places its quads.
class SheetPainter {
  public:
    explicit SheetPainter(float scale) : mScale(scale) {}
    ~SheetPainter() {
        // The cache owns the untinted surfaces. Tinted copies never enter it and are released by
        // Draw.
        for (auto& [part, surface] : mCache) cairo_surface_destroy(surface);
    }

    // The puppet's origin lands at originX on the line groundY. Puppet heights grow upwards and
    // Cairo's downwards, so y is subtracted below and the rotation is negated.
    void Draw(cairo_t* cr, const PuppetFrame& frame, double originX, double groundY) {
        for (const PuppetQuad& quad : frame.quads) {
            cairo_surface_t* art = Raster(*quad.part, quad.tint);
            // Positions come in world units. This factor turns them into sheet pixels, while part
            // sizes and pivots are already in art pixels and need only mScale.
            const double pixels = frame.pixelsPerUnit * mScale;
            cairo_save(cr);
            cairo_translate(cr, originX + quad.position.x * pixels, groundY - quad.position.y * pixels);
            cairo_rotate(cr, -quad.rotation * M_PI / 180.0);
            cairo_scale(cr, quad.scale.x, quad.scale.y);
            // Cairo applies the last transform to the art first. This shift therefore brings the
            // pivot to the origin before scaling and rotation, and both work about the pivot.
            // Moved further up, it would make parts swing about their corner.
            cairo_translate(cr, -quad.part->pivot.x * mScale, -quad.part->pivot.y * mScale);
            cairo_set_source_surface(cr, art, 0, 0);
            // Opacity is applied here and not in Raster, so a quad that is only faded can use the
            // cached surface as it is.
            cairo_paint_with_alpha(cr, quad.tint.a);
            cairo_restore(cr);
            // This condition must stay the exact opposite of the early return in Raster. If they
            // differed, either a cached surface would be released while still in the map, or a
            // copy would leak.
            if (quad.tint.r != 1 || quad.tint.g != 1 || quad.tint.b != 1) cairo_surface_destroy(art);
        }
    }

  private:
    // Returns one of two kinds of surface. With a white tint it is the cached one, which the
    // caller must not destroy. With any other tint it is a fresh copy that belongs to the caller.
    cairo_surface_t* Raster(const PuppetPart& part, const Color& tint) {
        cairo_surface_t* surface = nullptr;
        // The key is the part's address, so the parts must stay alive and in place for as long as
        // the painter is used.
        if (auto found = mCache.find(&part); found != mCache.end()) {
            surface = found->second;
        } else {
            // Rounding up keeps the last partial pixel: a part 33 wide at scale 0.8 needs 26.4
            // pixels and gets 27.
            int w = static_cast<int>(std::ceil(part.size.x * mScale)),
                h = static_cast<int>(std::ceil(part.size.y * mScale));
            surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            cairo_t* cr = cairo_create(surface);
            GError* error = nullptr;
            RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(part.svg.data()),
                                                           part.svg.size(), &error);
            EXPECT_NE(handle, nullptr) << part.name;
            // A bad drawing fails the test but does not stop it, and the part stays blank.
            // Rendering is tried only when there is a handle, so error is still null at that call,
            // as GLib requires.
            if (handle) {
                RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
                rsvg_handle_render_document(handle, cr, &viewport, &error);
                g_object_unref(handle);
            }
            if (error) g_error_free(error);
            cairo_destroy(cr);
            // The surface is kept even when the drawing failed, so a broken part is reported once
            // per painter and not for each frame.
            mCache[&part] = surface;
        }
        if (tint.r == 1 && tint.g == 1 && tint.b == 1) return surface;
        // A tinted copy: multiply the (premultiplied) colour channels.
        cairo_surface_t* copy =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                       cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(copy);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Cairo must finish its own drawing before the bytes are changed directly, and must be
        // told afterwards that they changed.
        cairo_surface_flush(copy);
        unsigned char* data = cairo_image_surface_get_data(copy);
        int stride = cairo_image_surface_get_stride(copy);
        for (int y = 0; y < cairo_image_surface_get_height(copy); ++y) {
            for (int x = 0; x < cairo_image_surface_get_width(copy); ++x) {
                unsigned char* p = data + y * stride + x * 4;  // B G R A
                // Colours are stored already multiplied by alpha, so a factor from 0 to 1 can be
                // applied directly: 200 at a tint of 0.5 becomes 100. The fourth byte, alpha, is
                // left alone because Draw applies the tint's own.
                p[0] = static_cast<unsigned char>(p[0] * tint.b);
                p[1] = static_cast<unsigned char>(p[1] * tint.g);
                p[2] = static_cast<unsigned char>(p[2] * tint.r);
            }
        }
        cairo_surface_mark_dirty(copy);
        return copy;
    }

    float mScale;
    std::map<const PuppetPart*, cairo_surface_t*> mCache;
};

// Asked about part names in a frame and bone names in a rig, so a foot's bone and the part it
// draws must begin alike for the heights to match.
bool IsFoot(std::string_view bone) {
    return bone.starts_with("foot") || bone.starts_with("paw");
}

// The lowest pivot (ankle, wrist or hock) of any foot or paw in pixels above the ground.
float LowestAnkle(const PuppetFrame& frame) {
    // Without any foot in the frame the result stays at 1e9, far from any real height.
    float lowest = 1e9f;
    for (const PuppetQuad& quad : frame.quads) {
        if (IsFoot(quad.part->name)) lowest = std::min(lowest, quad.position.y * frame.pixelsPerUnit);
    }
    return lowest;
}

// The same at rest, from the skin's joints.
float RestAnkle(const Skin& skin, PuppetView view) {
    float lowest = 1e9f;
    for (std::size_t b = 0; b < skin.rig->bones.size(); ++b) {
        if (IsFoot(skin.rig->bones[b].name)) {
            // Joints are stored in the order of the rig's bones, so one index serves both, and
            // they are in pixels already. The skin must have the view asked for.
            lowest = std::min(lowest, skin.views[static_cast<int>(view)]->joints[b].y);
        }
    }
    return lowest;
}

}  // namespace

TEST(Cast, LoadsEveryCharacterWithoutErrors) {
    Log log;
    // Installed before the library is made, so that errors from its first reading are counted too.
    log.Install();
    CastLibrary cast(CastFolder());
    auto names = cast.CharacterNames();
    // Two characters are asked for by name, since an empty list would let the loop below pass
    // without checking anything.
    EXPECT_NE(std::find(names.begin(), names.end(), "jasko"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "neighbor"), names.end());
    for (const std::string& name : names) {
        auto clips = cast.Clips(name);
        EXPECT_FALSE(clips.empty()) << name;
        // The movement names the game asks for.
        for (const char* anim : {"ms0", "ms1", "ms2", "ms3", "mg0", "mg1", "mg2", "mg3", "mr1"}) {
            auto clip = cast.FindClip(name, anim);
            ASSERT_NE(clip, nullptr) << name << " " << anim;
            EXPECT_TRUE(clip->Loops());
            EXPECT_EQ(clip->FrameRate(), 24.0f);
        }
        auto skin = cast.FindSkin(name);
        ASSERT_NE(skin, nullptr);
        for (int v = 0; v < PuppetViewCount; ++v) {
            if (!skin->views[v].has_value()) {
                ADD_FAILURE() << name << " lacks a view";
                // Going on reports each view that is lacking and keeps the code below from reading
                // an empty one.
                continue;
            }
            for (std::size_t b = 0; b < skin->rig->bones.size(); ++b) {
                // Bones that draw something other than a part are left out, and so are hat and
                // hips, which a skin may leave undrawn.
                bool drawsPart = skin->rig->bones[b].draws == BoneDraws::Part &&
                                 skin->rig->bones[b].name != "hat" && skin->rig->bones[b].name != "hips";
                if (drawsPart) {
                    EXPECT_NE(skin->views[v]->parts[b], nullptr) << name << " " << skin->rig->bones[b].name;
                }
            }
        }
    }
    EXPECT_EQ(cast.ErrorCount(), 0);
    EXPECT_EQ(log.ErrorCount(), 0);
    log.Uninstall();
}

TEST(Cast, WalkAndRunKeepAFootOnTheGroundAndSidesMirror) {
    CastLibrary cast(CastFolder());
    for (const std::string& name : cast.CharacterNames()) {
        auto skin = cast.FindSkin(name);
        ASSERT_NE(skin, nullptr);
        for (const char* anim : {"ms1", "mg1", "mg2", "sn1"}) {
            auto clip = cast.FindClip(name, anim);
            if (!clip) continue;  // not every character sneaks
            PuppetFrame frame;
            // The rest height belongs to the view the clip is drawn in, since each view has its
            // own joints.
            const float rest = RestAnkle(*skin, clip->Puppet()->Def().view);
            for (int f = 0; f < clip->FrameCount(); ++f) {
                clip->Puppet()->Sample(clip->FrameTime(f), frame);
                // Only the lowest foot counts, so one may be lifted while the other carries. A
                // frame fails when all feet are more than 4.5 pixels up, or when one sinks that
                // far below its rest height.
                EXPECT_NEAR(LowestAnkle(frame), rest, 4.5f) << name << " " << anim << " frame " << f;
            }
        }
        // Left is right mirrored.
        auto right = cast.FindClip(name, "mg1");
        auto left = cast.FindClip(name, "mg3");
        PuppetFrame r, l;
        right->Puppet()->Sample(0.3f, r);
        left->Puppet()->Sample(0.3f, l);
        // Quads are compared in pairs by index, so the counts must agree before the loop. A
        // mirrored pose keeps the drawing order and turns the sign of x, rotation and horizontal
        // scale.
        ASSERT_EQ(r.quads.size(), l.quads.size());
        for (std::size_t i = 0; i < r.quads.size(); ++i) {
            EXPECT_FLOAT_EQ(r.quads[i].position.x, -l.quads[i].position.x);
            EXPECT_FLOAT_EQ(r.quads[i].rotation, -l.quads[i].rotation);
            EXPECT_FLOAT_EQ(r.quads[i].scale.x, -l.quads[i].scale.x);
        }
    }
}

TEST(Cast, DrawsContactSheetsWhenAsked) {
    const char* folder = std::getenv("BRAKK_CAST_SHEETS");
    if (!folder) GTEST_SKIP() << "set BRAKK_CAST_SHEETS to a folder to draw the sheets";
    std::filesystem::create_directories(folder);
    CastLibrary cast(CastFolder());
    const float scale =
        std::getenv("BRAKK_CAST_SCALE") ? std::strtof(std::getenv("BRAKK_CAST_SCALE"), nullptr) : 0.8f;
    const int columns = 8;
    // BRAKK_CAST_ONLY and BRAKK_CAST_ANIMS narrow the sheets to some characters and animations
    // (comma-separated names); BRAKK_CAST_WEAR names a part that they wear throughout.
    auto listed = [](const char* variable, const std::string& name) {
        const char* list = std::getenv(variable);
        if (!list || !*list) return true;
        // Commas around both list and name make only whole names match: mg1 is not found in a list
        // that holds mg10. A blank after a comma belongs to the name and spoils the match.
        std::string padded = "," + std::string(list) + ",";
        return padded.find("," + name + ",") != std::string::npos;
    };
    std::vector<std::string> worn;
    if (const char* wear = std::getenv("BRAKK_CAST_WEAR"); wear && *wear) worn.emplace_back(wear);
    for (const std::string& name : cast.CharacterNames()) {
        if (!listed("BRAKK_CAST_ONLY", name)) continue;
        std::vector<std::shared_ptr<const Clip>> clips;
        for (auto& clip : cast.Clips(name)) {
            if (listed("BRAKK_CAST_ANIMS", clip->Name())) clips.push_back(clip);
        }
        if (clips.empty()) continue;
        // At the usual scale of 0.8 a cell is 152 by 304 pixels. The sheet is 8 × 152 + 90 = 1306
        // wide, the 90 being a column for the clip names that does not scale.
        const int cellW = static_cast<int>(190 * scale), cellH = static_cast<int>(380 * scale);
        const int rows = static_cast<int>(clips.size());
        cairo_surface_t* sheet =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cellW * columns + 90, cellH * rows);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 0.96, 0.90, 0.77);  // the kitchen wall of the look
        cairo_paint(cr);
        // One painter serves the whole sheet, so each part is rasterised once and reused over all
        // clips.
        SheetPainter painter(scale);
        PuppetFrame frame;
        for (int row = 0; row < rows; ++row) {
            const Clip& clip = *clips[row];
            cairo_set_source_rgb(cr, 0.17, 0.13, 0.21);
            cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, 14);
            cairo_move_to(cr, 6, row * cellH + 20);
            cairo_show_text(cr, clip.Name().c_str());
            for (int c = 0; c < columns; ++c) {
                // Spreads the columns evenly from the first frame to the last. A clip of 12 frames
                // shows 0, 1, 3, 4, 6, 7, 9 and 11.
                int f = clip.FrameCount() == 1 ? 0 : c * (clip.FrameCount() - 1) / (columns - 1);
                clip.Puppet()->Sample(clip.FrameTime(f), frame, worn);
                // The ground line lies 14 scaled pixels above the bottom of the cell, which leaves
                // room for what hangs below the ankles.
                painter.Draw(cr, frame, 90 + c * cellW + cellW / 2.0, (row + 1) * cellH - 14 * scale);
            }
        }
        cairo_surface_write_to_png(sheet, (std::filesystem::path(folder) / (name + ".png")).c_str());
        cairo_destroy(cr);
        cairo_surface_destroy(sheet);
    }
}

TEST(Cast, EachRigKeepsItsOwnMotions) {
    CastLibrary cast(CastFolder());
    auto people = cast.FindMotion("walk");
    auto animal = cast.FindMotion("walk", "animal");
    ASSERT_NE(people, nullptr);
    ASSERT_NE(animal, nullptr);
    // Both rigs have a motion called walk, so the name alone does not settle which is meant.
    // Without a rig the people's is given.
    EXPECT_NE(people, animal);
    EXPECT_EQ(cast.FindMotion("bark"), nullptr);  // a pet's motion is no person's
    // The dog's walk keys the animal rig's legs.
    auto skin = cast.FindSkin("dog");
    ASSERT_NE(skin, nullptr);
    auto clip = cast.FindClip("dog", "mg1");
    ASSERT_NE(clip, nullptr);
    // The pointers are compared, so the clip must use the very motion the library hands out, not
    // an equal copy.
    EXPECT_EQ(clip->Puppet()->Def().motion, animal);
    const int legFB = skin->rig->FindBone("legFB");
    // Tracks refer to bones by index, so the name has to resolve first, and a negative result
    // means there is no such bone.
    ASSERT_GE(legFB, 0);
    const auto& tracks = animal->tracks[static_cast<int>(PuppetView::Side)];
    EXPECT_TRUE(std::any_of(tracks.begin(), tracks.end(), [&](const Track& t) { return t.bone == legFB; }));
}

TEST(Cast, AimedBurstsFlyForward) {
    CastLibrary cast(CastFolder());
    auto clip = cast.FindClip("jasko", "spit");
    ASSERT_NE(clip, nullptr);
    const auto& def = clip->Puppet()->Def();
    ASSERT_FALSE(def.effects.empty());
    const auto& play = def.effects.front();
    PuppetFrame early, later;
    // Both samples lie inside the burst, 0.18 s apart. Times are counted from the effect's own
    // start, so shifting it within the clip does not upset the test.
    clip->Puppet()->Sample(play.start + 0.02f, early);
    clip->Puppet()->Sample(play.start + 0.2f, later);
    auto drops = [](const PuppetFrame& frame) {
        std::vector<float> xs;
        for (const PuppetQuad& quad : frame.quads) {
            if (quad.part->name == "drop") xs.push_back(quad.position.x * frame.pixelsPerUnit);
        }
        return xs;
    };
    auto a = drops(early), b = drops(later);
    // Each drop is compared with itself by index, which needs the same drops in the same order in
    // both frames. An empty list would pass the loop unchecked, hence the second assertion.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Facing right, the spit flies to the right (a fan centred on up would hardly move sideways).
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_GT(b[i], a[i] + 40);
}

TEST(Cast, APreloadedCharacterIsTheOneReadOnRequest) {
    CastLibrary asked(CastFolder());
    CastLibrary preloaded(CastFolder());
    // The last name has no character behind it. Preload has to pass over it quietly and leave the
    // complaint to whoever asks for it.
    const std::vector<std::string> names{"neighbor", "dog", "nobody"};
    preloaded.Preload(names);
    Log log;
    log.Install();
    for (const char* who : {"neighbor", "dog"}) {
        auto a = asked.FindSkin(who), b = preloaded.FindSkin(who);
        ASSERT_NE(a, nullptr) << who;
        ASSERT_NE(b, nullptr) << who;
        EXPECT_EQ(a->rig->name, b->rig->name) << who;
        for (int v = 0; v < PuppetViewCount; ++v) {
            ASSERT_TRUE(a->views[v] && b->views[v]) << who;
            // The two libraries read the files separately, so contents are compared here and not
            // addresses.
            const SkinView &x = *a->views[v], &y = *b->views[v];
            ASSERT_EQ(x.storage.size(), y.storage.size()) << who;
            for (std::size_t i = 0; i < x.storage.size(); ++i) {
                EXPECT_EQ(x.storage[i]->reference, y.storage[i]->reference) << who;
                EXPECT_EQ(x.storage[i]->svg, y.storage[i]->svg) << who;
                EXPECT_EQ(x.storage[i]->pivot, y.storage[i]->pivot) << who;
            }
        }
        auto clipsA = asked.Clips(who), clipsB = preloaded.Clips(who);
        ASSERT_EQ(clipsA.size(), clipsB.size()) << who;
        for (std::size_t i = 0; i < clipsA.size(); ++i) {
            // The order of the clips must agree as well, as they are paired by index.
            EXPECT_EQ(clipsA[i]->Name(), clipsB[i]->Name()) << who;
            EXPECT_EQ(clipsA[i]->Length(), clipsB[i]->Length()) << who;
            EXPECT_EQ(clipsA[i]->Events().size(), clipsB[i]->Events().size()) << who;
            EXPECT_EQ(clipsA[i]->Puppet()->Def().motion->name, clipsB[i]->Puppet()->Def().motion->name)
                << who;
        }
    }
    // The shared motions are the same library's for both, and an unknown name is told when it is asked for.
    EXPECT_EQ(preloaded.FindClip("dog", "mg1")->Puppet()->Def().motion,
              preloaded.FindMotion("walk", "animal"));
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(preloaded.FindSkin("nobody"), nullptr);
    // One error in total shows that preloading the unknown name counted none. The log was
    // installed only after Preload, so the library's own count is what proves it.
    EXPECT_EQ(preloaded.ErrorCount(), 1);
    EXPECT_EQ(log.ErrorCount(), 1);
    log.Uninstall();
}
