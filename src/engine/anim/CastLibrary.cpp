/*
 * Reads puppet characters from a folder of YAML and SVG files and hands out their skins, clips and
 * motions. The rigs come first, then the motions, effects and props that all characters share; a
 * skin needs its rig, and an animation list needs the skin and the shared data. Loader does the
 * reading, on workers or on the caller's thread, and collects errors in lists that Report logs
 * later. Preload starts the work ahead, HasRead polls it, and LoadCharacter takes the finished
 * result or reads at once, then caches what it got, failures included.
 */
#include "engine/anim/CastLibrary.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/system/Paths.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <yaml-cpp/yaml.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <future>
#include <sstream>

namespace Brakk::Engine {

namespace {

// Both prefixes are 5 characters long and ReadSkin compares substr(0, 5) with them, so a prefix of
// another length needs a change there too. The group "face-happy" gives the expression "happy".
constexpr std::string_view FacePrefix = "face-";
// What follows the prefix must be a name in the skin's wears list, which also says which bone the
// part sits on.
constexpr std::string_view WornPrefix = "wear-";

// A part cut out of a drawing, with the top-left corner of its box in the drawing's coordinates.
struct CutPart {
    // Owned here until it is moved into a skin, an effect's art or a prop. Moving the pointer does
    // not move the part, so raw pointers to it stay valid.
    std::unique_ptr<PuppetPart> part;
    Vec2 origin{0, 0};
    RsvgRectangle drawing{};  // the drawing's viewBox
    // Sets the pivot from a point of the drawing (its own coordinates, y down).
    void SetPivot(Vec2 at) {
        // With a viewBox of 0 0 100 200, a box corner at (20, 40) and the point (30, 50), pivot is
        // (10, 10), measured down from the corner, and drawingPivot is (30, 150), measured up from
        // the drawing's bottom edge.
        part->pivot = at - origin;
        part->drawingPivot = {static_cast<float>(at.x - drawing.x),
                              static_cast<float>(drawing.y + drawing.height - at.y)};
    }
};

// The classic locale keeps the point as the decimal sign whatever the global locale is. Only the
// start of the text has to be a number: "1.5 s" gives 1.5.
std::optional<float> ParseFloat(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float value = 0;
    if (!(in >> value)) return std::nullopt;
    return value;
}

// A missing or non-scalar node gives no value instead of an exception, so a caller can ask for an
// optional key and keep its default.
std::optional<float> AsFloat(const YAML::Node& node) {
    if (!node || !node.IsScalar()) return std::nullopt;
    return ParseFloat(node.Scalar());
}

// Takes exactly two numbers: [3, 4] gives (3, 4), while [3] and [3, 4, 5] give nothing.
std::optional<Vec2> AsVec2(const YAML::Node& node) {
    if (!node || !node.IsSequence() || node.size() != 2) return std::nullopt;
    auto x = AsFloat(node[0]);
    auto y = AsFloat(node[1]);
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

// The maps keyed by name hold lower-case keys, so storing and looking up must both go through
// here; "Walk" and "walk" are one entry.
std::string NameKey(std::string_view name) {
    return ToLowerAscii(name);
}

std::optional<PuppetView> ParseView(std::string_view text) {
    if (NameEquals(text, "side")) return PuppetView::Side;
    if (NameEquals(text, "front")) return PuppetView::Front;
    if (NameEquals(text, "back")) return PuppetView::Back;
    return std::nullopt;
}

// The pixels that the group covers when drawn alone into a surface of the whole drawing, `viewport`
// large: their bounds (x0, y0, x1, y1, inclusive), or none. Only the region from (x, y), w by h, is drawn
// and looked at.
std::optional<std::array<int, 4>> InkPixels(RsvgHandle* handle, const RsvgRectangle& viewport, const char* id,
                                            int x, int y, int w, int h) {
    // An A8 surface keeps only coverage, one byte a pixel, which is all the search below looks at.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(surface);
    // Brings the region's corner to the surface's origin. The viewport keeps its full size, so the
    // group is laid out as in the whole drawing and only the window onto it is smaller.
    cairo_translate(cr, -x, -y);
    GError* error = nullptr;
    bool drawn = rsvg_handle_render_layer(handle, cr, id, &viewport, &error);
    if (error) g_error_free(error);
    cairo_destroy(cr);
    // Cairo may hold back drawing; it must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    // The box starts inside out. If the render fails or no pixel has ink, maxX stays -1, which is
    // the sign for no result.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; drawn && row < h; ++row) {
        // Rows may be padded, so each starts at a multiple of the stride and not of w. The product
        // is made in ptrdiff_t so that a large surface does not overflow an int.
        const unsigned char* line = data + static_cast<std::ptrdiff_t>(row) * stride;
        for (int col = 0; col < w; ++col) {
            if (line[col] == 0) continue;
            minX = std::min(minX, col);
            maxX = std::max(maxX, col);
            minY = std::min(minY, row);
            maxY = std::max(maxY, row);
        }
    }
    cairo_surface_destroy(surface);
    if (maxX < 0) return std::nullopt;
    // Back from the region to the whole surface: column 5 of a region that starts at x = 100 is
    // pixel 105.
    return std::array<int, 4>{minX + x, minY + y, maxX + x, maxY + y};
}

// The box, in the drawing's units, of what one element draws, with a pixel of margin for antialiasing.
std::optional<std::array<double, 4>> InkBox(RsvgHandle* handle, const RsvgRectangle& viewBox,
                                            const std::string& id) {
    // Drawn at twice the size so that thin strokes cannot slip between pixels.
    constexpr double Scale = 2;
    // Rounded up so that a fractional size still fits: a width of 100.3 gives 201 pixels.
    const int w = static_cast<int>(std::ceil(viewBox.width * Scale));
    const int h = static_cast<int>(std::ceil(viewBox.height * Scale));
    RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    std::optional<std::array<int, 4>> pixels;
    // librsvg's own reckoning of the ink says where to look: only there, with a margin, is the group
    // drawn. Ink found on an edge of that region that is not the drawing's may go on beyond it, and a
    // group found to draw nothing there is looked for in the whole drawing, as is one that librsvg
    // cannot place.
    RsvgRectangle ink{}, logical{};
    GError* error = nullptr;
    // Asked for against the same viewport that InkPixels draws into, so the ink comes back in the
    // doubled pixels and not in drawing units.
    if (rsvg_handle_get_geometry_for_layer(handle, id.c_str(), &viewport, &ink, &logical, &error) &&
        ink.width > 0 && ink.height > 0) {
        constexpr double Margin = 8;
        const int x0 = std::clamp(static_cast<int>(std::floor(ink.x - Margin)), 0, w);
        const int y0 = std::clamp(static_cast<int>(std::floor(ink.y - Margin)), 0, h);
        const int x1 = std::clamp(static_cast<int>(std::ceil(ink.x + ink.width + Margin)), 0, w);
        const int y1 = std::clamp(static_cast<int>(std::ceil(ink.y + ink.height + Margin)), 0, h);
        // Clamping leaves an empty region when the reckoned ink lies wholly outside the drawing;
        // pixels then stays empty and the full search decides.
        if (x1 > x0 && y1 > y0) {
            pixels = InkPixels(handle, viewport, id.c_str(), x0, y0, x1 - x0, y1 - y0);
            if (pixels) {
                auto [minX, minY, maxX, maxY] = *pixels;
                // x1 and y1 lie one past the region while maxX and maxY are inside it, hence the -
                // 1. For a region of columns 10 to 49 in a drawing 200 wide, ink in column 49 may
                // have been cut off, so the result is dropped and the whole drawing searched.
                if ((minX == x0 && x0 > 0) || (minY == y0 && y0 > 0) || (maxX == x1 - 1 && x1 < w) ||
                    (maxY == y1 - 1 && y1 < h))
                    pixels.reset();
            }
        }
    }
    if (error) g_error_free(error);
    if (!pixels) pixels = InkPixels(handle, viewport, id.c_str(), 0, 0, w, h);
    if (!pixels) return std::nullopt;
    // Halved back to drawing units, rounded outwards and widened by 1. With viewBox.x = 0, pixel
    // columns 20 to 39 give 20 / 2 - 1 = 9 on the left and 40 / 2 + 1 = 21 on the right; maxX + 1
    // is the far edge of the last pixel.
    auto [minX, minY, maxX, maxY] = *pixels;
    return std::array<double, 4>{
        std::floor(viewBox.x + minX / Scale) - 1, std::floor(viewBox.y + minY / Scale) - 1,
        std::ceil(viewBox.x + (maxX + 1) / Scale) + 1, std::ceil(viewBox.y + (maxY + 1) / Scale) + 1};
}

}  // namespace

// Reads one file at a time and notes its errors with the file and the line. It touches nothing of the
// library's, so that it may run on a worker: the errors are logged later, on the main thread.
struct CastLibrary::Loader {
    // The folder and the prefix are borrowed, so a Loader must not outlive them. The callers see
    // to that by waiting for their workers before the strings go.
    const std::filesystem::path& castFolder;
    const std::string& contentPrefix;
    // Null while the shared data is itself being read. ReadSkin and ReadAnims dereference it, so
    // they need a Loader that was given one.
    const Shared* shared;  // the rigs, motions, effects and props, for skins and animation lists
    std::string file;      // relative to the cast folder, for messages
    // Not owned. Tasks that run at the same time are each given a list of their own, which is why
    // adding to it takes no lock.
    std::vector<std::string>* errors;

    // yaml-cpp counts lines from 0 and the messages count from 1. A node without a position, such
    // as a missing key, gives a message with the file name alone.
    void Error(const YAML::Node& at, std::string_view message) const {
        if (at && at.Mark().line >= 0) {
            errors->push_back(fmt::format("Cast: {}:{}: {}", file, at.Mark().line + 1, message));
        } else {
            errors->push_back(fmt::format("Cast: {}: {}", file, message));
        }
    }
    void Error(std::string_view message) const { Error(YAML::Node(), message); }

    // Paths written in the YAML files pass through this check before they are joined to the cast
    // folder; one that is turned down is treated by the callers as a missing file.
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const {
        if (!IsContainedRelativePath(relative)) return std::nullopt;
        return castFolder / std::filesystem::path(std::string(relative));
    }

    std::optional<YAML::Node> Read() {
        auto path = Resolve(file);
        if (!path || !std::filesystem::exists(*path)) {
            Error("missing file");
            return std::nullopt;
        }
        // Caught here so that a syntax error becomes a noted message with its line; left alone,
        // the exception would come out of the get() of the worker's future.
        try {
            return YAML::LoadFile(path->string());
        } catch (const YAML::Exception& e) {
            errors->push_back(fmt::format("Cast: {}:{}: {}", file, e.mark.line + 1, e.msg));
            return std::nullopt;
        }
    }

    // Splits a drawing into its top-level groups, one standalone SVG document each, measured by librsvg.
    std::vector<CutPart> CutDrawing(std::string_view relative) {
        std::vector<CutPart> out;
        auto path = Resolve(relative);
        std::ifstream in(path ? *path : std::filesystem::path(), std::ios::binary);
        if (!path || !in) {
            Error(fmt::format("missing drawing '{}'", relative));
            return out;
        }
        // The text goes to two parsers: pugixml takes the groups apart and librsvg draws them for
        // measuring.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        pugi::xml_document document;
        if (!document.load_string(text.c_str())) {
            Error(fmt::format("drawing '{}' is not valid XML", relative));
            return out;
        }
        pugi::xml_node root = document.child("svg");
        GError* error = nullptr;
        RsvgHandle* handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
        if (!handle || !root) {
            Error(fmt::format("drawing '{}' cannot be read: {}", relative,
                              error ? error->message : "no <svg>"));
            // Either parser can fail without the other, so the error and the handle are each
            // released only if they were set.
            if (error) g_error_free(error);
            if (handle) g_object_unref(handle);
            return out;
        }
        gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
        RsvgLength width{}, height{};
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                             &viewBox);
        // Joints and boxes are given in viewBox coordinates, so a drawing without one cannot be
        // measured and yields no parts.
        if (!hasViewBox) {
            Error(fmt::format("drawing '{}' has no viewBox", relative));
            g_object_unref(handle);
            return out;
        }
        // Only direct children of the root count. A nested group stays inside its parent's part,
        // and a group without an id is passed over without an error.
        for (pugi::xml_node group : root.children("g")) {
            std::string id = group.attribute("id").value();
            if (id.empty()) continue;
            // Measured by drawing the group alone and looking at what it covers: exact, strokes included.
            std::optional<std::array<double, 4>> box = InkBox(handle, viewBox, "#" + id);
            // An empty group costs only itself; the remaining groups are still cut.
            if (!box) {
                Error(fmt::format("drawing '{}': group '{}' draws nothing", relative, id));
                continue;
            }
            auto [x0, y0, x1, y1] = *box;

            pugi::xml_document partDoc;
            pugi::xml_node svg = partDoc.append_child("svg");
            // The root's other attributes are kept because namespace declarations are among them,
            // and prefixed names inside the group need those. The three about size are left out
            // since the part gets its own.
            for (pugi::xml_attribute attribute : root.attributes()) {
                std::string_view name = attribute.name();
                if (name == "viewBox" || name == "width" || name == "height") continue;
                svg.append_attribute(attribute.name()) = attribute.value();
            }
            // A box from (9, 4) to (21, 10) gives "9 4 12 6". The group keeps its coordinates from
            // the drawing and only the window onto it changes, so nothing inside has to be moved.
            std::string viewBoxText = fmt::format("{} {} {} {}", x0, y0, x1 - x0, y1 - y0);
            svg.append_attribute("viewBox") = viewBoxText.c_str();
            svg.append_attribute("width") = fmt::format("{}", x1 - x0).c_str();
            svg.append_attribute("height") = fmt::format("{}", y1 - y0).c_str();
            // Every part carries all of the root's defs, since a gradient or clip path that the
            // group refers to must be found in the same document.
            for (pugi::xml_node defs : root.children("defs")) svg.append_copy(defs);
            svg.append_copy(group);
            std::ostringstream serialised;
            partDoc.save(serialised, "", pugi::format_raw | pugi::format_no_declaration);

            CutPart cut;
            cut.part = std::make_unique<PuppetPart>();
            cut.part->name = id;
            cut.part->svg = serialised.str();
            cut.part->size = {static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
            cut.origin = {static_cast<float>(x0), static_cast<float>(y0)};
            cut.drawing = viewBox;
            // For "hero/side.svg" and the group "arm" the reference is the content prefix followed
            // by "hero/side.svg#arm".
            cut.part->reference = contentPrefix + std::string(relative) + "#" + id;
            out.push_back(std::move(cut));
        }
        g_object_unref(handle);
        return out;
    }

    // ---- rigs

    std::shared_ptr<Rig> ReadRig(const std::string& name) {
        auto yaml = Read();
        if (!yaml) return nullptr;
        auto rig = std::make_shared<Rig>();
        rig->name = name;
        // A missing, unreadable, zero or negative value leaves the rig's own default in place.
        if (auto ppu = AsFloat((*yaml)["pixelsPerUnit"]); ppu && *ppu > 0) rig->pixelsPerUnit = *ppu;
        // The people rig's motions are the cast's shared library; another rig names a file of its own.
        rig->motionsFile = (*yaml)["motions"].as<std::string>("motions.yaml");
        // Bones are added in file order and a parent has to be in the list already, so a parent's
        // index is lower than its child's. ReadSkin relies on this to place all the joints in one
        // pass.
        for (const YAML::Node& entry : (*yaml)["bones"]) {
            RigBone bone;
            bone.name = entry["name"].as<std::string>("");
            if (bone.name.empty() || rig->FindBone(bone.name) >= 0) {
                Error(entry, "a bone needs a name of its own");
                continue;
            }
            if (auto parent = entry["parent"]) {
                bone.parent = rig->FindBone(parent.as<std::string>(""));
                // The bone is kept even then; with a negative parent ReadSkin treats it as a root.
                if (bone.parent < 0) Error(parent, "the parent must be a bone listed above");
            }
            // Without the key a bone draws a picture from the group of its own name. An unknown
            // word is noted and leaves bone.draws as it was.
            std::string draws = entry["draws"].as<std::string>("part");
            if (NameEquals(draws, "face")) {
                bone.draws = BoneDraws::Face;
            } else if (NameEquals(draws, "prop")) {
                bone.draws = BoneDraws::Prop;
            } else if (!NameEquals(draws, "part")) {
                Error(entry["draws"], "draws is part, face or prop");
            }
            rig->bones.push_back(std::move(bone));
        }
        const YAML::Node draw = (*yaml)["draw"];
        // Runs after all the bones are read, since names are turned into bone indices here. The
        // listed order is kept for each view, and an unknown name drops out without disturbing the
        // rest.
        for (auto it = draw.begin(); it != draw.end(); ++it) {
            auto view = ParseView(it->first.as<std::string>(""));
            if (!view) {
                Error(it->first, "a view is side, front or back");
                continue;
            }
            // The iterator's pair is a proxy that dies with the expression: hold the node first.
            const YAML::Node names = it->second;
            for (const YAML::Node& boneName : names) {
                int bone = rig->FindBone(boneName.as<std::string>(""));
                if (bone < 0) {
                    Error(boneName, "unknown bone");
                    continue;
                }
                rig->draw[static_cast<int>(*view)].push_back(bone);
            }
        }
        return rig;
    }

    // ---- motions

    void ReadTracks(const YAML::Node& bones, const Rig& rig, std::vector<Track>& out) {
        static constexpr std::pair<std::string_view, Channel> channels[] = {
            {"rot", Channel::Rotation}, {"x", Channel::X},       {"y", Channel::Y},
            {"sx", Channel::ScaleX},    {"sy", Channel::ScaleY}, {"drop", Channel::Drop}};
        for (auto it = bones.begin(); it != bones.end(); ++it) {
            int bone = rig.FindBone(it->first.as<std::string>(""));
            if (bone < 0) {
                Error(it->first, "unknown bone");
                continue;
            }
            // Read ahead of the channels, so one ease covers all the bone's channels in this view
            // wherever it stands in the map. The channel loop has to skip the key for the same
            // reason.
            KeyBlend blend = KeyBlend::Smooth;
            if (auto easeNode = it->second["ease"]) {
                std::string name = easeNode.as<std::string>("");
                if (NameEquals(name, "linear")) {
                    blend = KeyBlend::Linear;
                } else if (NameEquals(name, "step")) {
                    blend = KeyBlend::Step;
                } else if (!NameEquals(name, "smooth")) {
                    Error(easeNode, "ease is smooth, linear or step");
                }
            }
            for (auto ch = it->second.begin(); ch != it->second.end(); ++ch) {
                std::string channelName = ch->first.as<std::string>("");
                if (channelName == "ease") continue;
                auto found = std::find_if(std::begin(channels), std::end(channels),
                                          [&](auto& c) { return NameEquals(c.first, channelName); });
                if (found == std::end(channels)) {
                    Error(ch->first, "a channel is rot, x, y, sx, sy or drop");
                    continue;
                }
                Track track;
                track.bone = bone;
                track.channel = found->second;
                track.blend = blend;
                // A bare number, as in "rot: 15", becomes a track with a single key at phase 0.
                if (auto constant = AsFloat(ch->second)) {
                    track.keys.push_back({0, *constant});
                } else if (ch->second.IsMap()) {
                    for (auto key = ch->second.begin(); key != ch->second.end(); ++key) {
                        auto phase = AsFloat(key->first);
                        auto value = AsFloat(key->second);
                        // A bad key is dropped alone; the channel keeps its good ones.
                        if (!phase || !value || *phase < 0 || *phase > 1) {
                            Error(key->first, "a key is phase (0 to 1): value");
                            continue;
                        }
                        track.keys.push_back({*phase, *value});
                    }
                } else {
                    Error(ch->second, "a channel is a number or a map of phase: value");
                }
                // The phases may be written in any order but are stored ascending. The stable sort
                // leaves keys of equal phase as they were listed.
                std::stable_sort(track.keys.begin(), track.keys.end(),
                                 [](const Key& a, const Key& b) { return a.phase < b.phase; });
                // A channel whose keys were all refused yields no track, so in ReadMotions it does
                // not push out the base's track.
                if (!track.keys.empty()) out.push_back(std::move(track));
            }
        }
    }

    // Fills the map in file order, which is why a base has to stand above the motions built on it.
    // Names that differ only in case share a key, and the later one replaces the earlier.
    void ReadMotions(const Rig& rig, MotionMap& out) {
        auto yaml = Read();
        if (!yaml) return;
        for (auto it = yaml->begin(); it != yaml->end(); ++it) {
            auto motion = std::make_shared<Motion>();
            motion->name = it->first.as<std::string>("");
            const YAML::Node body = it->second;
            // The base is copied whole, so length, loop, views, tracks and faces are inherited
            // until the body sets its own. The base itself stays unchanged.
            if (auto base = body["base"]) {
                auto found = out.find(NameKey(base.as<std::string>("")));
                if (found == out.end()) {
                    Error(base, "the base must be a motion listed above");
                } else {
                    *motion = *found->second;
                    // The copy brought the base's name along, and the motion would be stored under
                    // it below.
                    motion->name = it->first.as<std::string>("");
                }
            }
            if (auto length = AsFloat(body["length"]); length && *length > 0) motion->length = *length;
            motion->loops = body["loop"].as<bool>(motion->loops);
            for (auto [viewName, view] :
                 {std::pair{"side", PuppetView::Side}, std::pair{"front", PuppetView::Front},
                  std::pair{"back", PuppetView::Back}}) {
                if (auto keys = body[viewName]) {
                    // Set as soon as the view is mentioned, even if none of its channels could be
                    // read.
                    motion->hasView[static_cast<int>(view)] = true;
                    std::vector<Track> own;
                    ReadTracks(keys, rig, own);
                    // Keys of its own replace the base's keys of the same bone and channel.
                    auto& tracks = motion->tracks[static_cast<int>(view)];
                    for (Track& track : own) {
                        // Removing before adding keeps at most one track for a bone and channel.
                        // If the base moves the arm by rot and y and the body gives only rot, the
                        // result has the base's y and the new rot.
                        std::erase_if(tracks, [&](const Track& t) {
                            return t.bone == track.bone && t.channel == track.channel;
                        });
                        tracks.push_back(std::move(track));
                    }
                }
            }
            // Faces are replaced as a whole, not merged key by key as tracks are; an empty faces
            // entry clears the inherited ones.
            if (body["faces"]) motion->faces.clear();
            for (auto face = body["faces"].begin(); face != body["faces"].end(); ++face) {
                auto phase = AsFloat(face->first);
                if (!phase) {
                    Error(face->first, "a face key is phase: expression");
                    continue;
                }
                motion->faces.push_back({*phase, face->second.as<std::string>("base")});
            }
            std::stable_sort(motion->faces.begin(), motion->faces.end(),
                             [](const FaceKey& a, const FaceKey& b) { return a.phase < b.phase; });
            out[NameKey(motion->name)] = std::move(motion);
        }
    }

    // ---- effects and props

    static std::vector<std::unique_ptr<PuppetPart>> PivotAtOrigin(std::vector<CutPart> cuts) {
        std::vector<std::unique_ptr<PuppetPart>> parts;
        for (CutPart& cut : cuts) {
            // Effects and props are placed by the point (0, 0) of their drawing. For a box whose
            // corner is at (-5, -8) the pivot becomes (5, 8).
            cut.SetPivot({0, 0});
            parts.push_back(std::move(cut.part));
        }
        return parts;
    }

    void ReadEffects(std::map<std::string, std::shared_ptr<const Effect>, std::less<>>& out) {
        auto yaml = Read();
        if (!yaml) return;
        // Cut once for all the effects, which then copy what they use; the originals go when this
        // method returns.
        auto art = PivotAtOrigin(CutDrawing("effects.svg"));
        static constexpr std::pair<std::string_view, EffectKind> kinds[] = {{"orbit", EffectKind::Orbit},
                                                                            {"rise", EffectKind::Rise},
                                                                            {"burst", EffectKind::Burst},
                                                                            {"tint", EffectKind::Tint}};
        for (auto it = yaml->begin(); it != yaml->end(); ++it) {
            auto fx = std::make_shared<Effect>();
            fx->name = it->first.as<std::string>("");
            const YAML::Node body = it->second;
            std::string kind = body["kind"].as<std::string>("");
            auto found = std::find_if(std::begin(kinds), std::end(kinds),
                                      [&](auto& k) { return NameEquals(k.first, kind); });
            if (found == std::end(kinds)) {
                // A missing node has no line to report, so the error then points at the effect's
                // name.
                Error(body["kind"] ? body["kind"] : it->first, "kind is orbit, rise, burst or tint");
                continue;
            }
            fx->kind = found->second;
            for (const YAML::Node& partName : body["parts"]) {
                std::string name = partName.as<std::string>("");
                auto part =
                    std::find_if(art.begin(), art.end(), [&](auto& p) { return NameEquals(p->name, name); });
                if (part == art.end()) {
                    Error(partName, "no such group in effects.svg");
                    continue;
                }
                // Each effect owns copies of its pictures, so that effects stay independent.
                fx->storage.push_back(std::make_unique<PuppetPart>(**part));
                // Points into the effect's own storage and not into art, which dies with this
                // method. The storage holds pointers, so its growth does not move the parts.
                fx->parts.push_back(fx->storage.back().get());
            }
            fx->bone = body["bone"].as<std::string>("head");
            if (auto v = AsVec2(body["offset"])) fx->offset = *v;
            if (auto v = AsVec2(body["radius"])) fx->radius = *v;
            // Zero and negative counts become 1.
            fx->count = std::max(1, body["count"].as<int>(1));
            // The period has to be above zero to replace the default. The six numbers after it are
            // taken as written, negative ones included.
            if (auto v = AsFloat(body["period"]); v && *v > 0) fx->period = *v;
            if (auto v = AsFloat(body["distance"])) fx->distance = *v;
            if (auto v = AsFloat(body["aim"])) fx->aim = *v;
            if (auto v = AsFloat(body["spread"])) fx->spread = *v;
            if (auto v = AsFloat(body["gravity"])) fx->gravity = *v;
            if (auto v = AsFloat(body["growth"])) fx->growth = *v;
            if (auto v = AsFloat(body["fadeIn"])) fx->fadeIn = *v;
            if (auto tint = body["tint"]) {
                if (!Color::Parse(tint.as<std::string>(""), fx->tint)) Error(tint, "a colour is #rrggbb");
            }
            // Bones stay names here because effects are read apart from any rig and so have no
            // indices to resolve them to.
            for (const YAML::Node& bone : body["bones"]) fx->tinted.push_back(bone.as<std::string>(""));
            // Checked after the parts are looked up, so an effect whose part names were all
            // unknown is refused too. A tint needs no pictures.
            if (fx->parts.empty() && fx->kind != EffectKind::Tint) {
                Error(it->first, "an effect needs at least one part");
                continue;
            }
            out[NameKey(fx->name)] = std::move(fx);
        }
    }

    // Each group of props.svg is one prop, named by its id; there is no YAML list beside it. A
    // drawing that cannot be read leaves the map empty, with the error noted by CutDrawing.
    void ReadProps(std::map<std::string, std::shared_ptr<const HeldProp>, std::less<>>& out) {
        for (auto& part : PivotAtOrigin(CutDrawing("props.svg"))) {
            auto prop = std::make_shared<HeldProp>();
            // The name has to be copied before the part is moved away on the next line.
            prop->name = part->name;
            prop->part = std::move(part);
            out[NameKey(prop->name)] = std::move(prop);
        }
    }

    // ---- skins

    std::shared_ptr<Skin> ReadSkin(const std::string& character) {
        auto yaml = Read();
        if (!yaml) return nullptr;
        auto skin = std::make_shared<Skin>();
        skin->name = character;
        std::string rigName = (*yaml)["rig"].as<std::string>("people");
        auto rig = shared->rigs.find(NameKey(rigName));
        // Without a rig there are no bones to attach anything to, so the skin is given up. Later
        // errors in this method drop only the entry they concern.
        if (rig == shared->rigs.end()) {
            Error((*yaml)["rig"], fmt::format("unknown rig '{}'", rigName));
            return nullptr;
        }
        // The skin shares ownership of the rig, so the reference taken next holds for as long as
        // the skin does.
        skin->rig = rig->second;
        const Rig& bones = *skin->rig;
        // For "hero/skin.yaml" this is "hero": the drawings are looked for beside the skin's file.
        const std::string folder = std::filesystem::path(file).parent_path().generic_string();
        // What the character can put on, and the bone each sits on: "wears: {huntinghat: hat}".
        std::vector<std::pair<std::string, int>> wears;
        const YAML::Node wearsNode = (*yaml)["wears"];
        for (auto w = wearsNode.begin(); w != wearsNode.end(); ++w) {
            int bone = bones.FindBone(w->second.as<std::string>(""));
            if (bone < 0) {
                Error(w->second, "unknown bone");
                continue;
            }
            wears.emplace_back(w->first.as<std::string>(""), bone);
        }
        const YAML::Node views = (*yaml)["views"];
        // The views' drawings are cut side by side; each notes its errors apart, and they are told in
        // the order of the views.
        struct Cutting {
            std::vector<std::string> errors;
            std::future<std::vector<CutPart>> parts;
        };
        // Held by pointer so that each error list keeps its address while the vector grows and
        // workers are already writing.
        std::vector<std::unique_ptr<Cutting>> cuttings;
        for (auto it = views.begin(); it != views.end(); ++it) {
            // Made even for a view with a wrong name, so that viewIndex in the next loop stays in
            // step. Such an entry has no task, and the next loop skips it before it would call
            // get().
            auto& cutting = cuttings.emplace_back(std::make_unique<Cutting>());
            if (!ParseView(it->first.as<std::string>(""))) continue;
            std::string drawing = fmt::format("{}/{}", folder, it->second["art"].as<std::string>(""));
            // The worker uses a Loader of its own with its own error list. Borrowing this is sound
            // in lifetime because a future from std::async waits for its task when it is
            // destroyed, at the latest with cuttings.
            cutting->parts = std::async(std::launch::async, [this, drawing, errors = &cutting->errors] {
                return Loader{castFolder, contentPrefix, shared, file, errors}.CutDrawing(drawing);
            });
        }
        std::size_t viewIndex = 0;
        for (auto it = views.begin(); it != views.end(); ++it) {
            Cutting& cutting = *cuttings[viewIndex++];
            auto view = ParseView(it->first.as<std::string>(""));
            if (!view) {
                Error(it->first, "a view is side, front or back");
                continue;
            }
            SkinView& out = skin->views[static_cast<int>(*view)].emplace();
            // Joints in the drawing's coordinates (y down); a bone without one sits on its parent's.
            std::vector<std::optional<Vec2>> drawn(bones.bones.size());
            const YAML::Node joints = it->second["joints"];
            for (auto j = joints.begin(); j != joints.end(); ++j) {
                int bone = bones.FindBone(j->first.as<std::string>(""));
                auto at = AsVec2(j->second);
                if (bone < 0 || !at) {
                    Error(j->first, bone < 0 ? "unknown bone" : "a joint is [x, y]");
                    continue;
                }
                drawn[bone] = *at;
            }
            out.joints.resize(bones.bones.size());
            // Joints and parts are both indexed by bone; null marks a bone without a picture in
            // this view.
            out.parts.assign(bones.bones.size(), nullptr);
            std::vector<Vec2> drawnJoints(bones.bones.size());
            for (std::size_t b = 0; b < bones.bones.size(); ++b) {
                int parent = bones.bones[b].parent;
                // The parent comes earlier in the list, so its joint is settled by now. With the
                // body at (50, 80) and no joint given for its child the hand, the hand is put at
                // (50, 80) as well; a root without a joint goes to (0, 0).
                drawnJoints[b] = drawn[b] ? *drawn[b] : (parent >= 0 ? drawnJoints[parent] : Vec2{0, 0});
                // The drawing counts y downwards and the skin upwards: (50, 80) is stored as (50,
                // -80). The pivots below still use drawnJoints, as SetPivot expects drawing
                // coordinates.
                out.joints[b] = {drawnJoints[b].x, -drawnJoints[b].y};
            }
            int faceBone = -1;
            for (std::size_t b = 0; b < bones.bones.size(); ++b) {
                // If several bones are marked as face, the last one gets the expressions.
                if (bones.bones[b].draws == BoneDraws::Face) faceBone = static_cast<int>(b);
            }
            std::string art = it->second["art"].as<std::string>("");
            // Waits for this view's worker. Its error list may be read only after this, as the
            // worker could still be adding to it.
            std::vector<CutPart> cuts = cutting.parts.get();
            errors->insert(errors->end(), cutting.errors.begin(), cutting.errors.end());
            for (CutPart& cut : cuts) {
                const std::string& id = cut.part->name;
                // Strictly longer than the prefix: a bare "face-" names no expression and goes on
                // to be looked up as a bone.
                if (id.size() > FacePrefix.size() &&
                    NameEquals(std::string_view(id).substr(0, 5), FacePrefix)) {
                    // On a rig without a face bone the expressions are left out without an error.
                    if (faceBone < 0) continue;
                    // All expressions of a view share the face bone's joint as their pivot, so one
                    // can take the place of another.
                    cut.SetPivot(drawnJoints[faceBone]);
                    // The raw pointer is taken before ownership moves to storage. The part stays
                    // where it is in memory, so the pointer remains good for the life of the view.
                    out.faces.emplace_back(id.substr(FacePrefix.size()), cut.part.get());
                    out.storage.push_back(std::move(cut.part));
                    continue;
                }
                if (id.size() > WornPrefix.size() &&
                    NameEquals(std::string_view(id).substr(0, 5), WornPrefix)) {
                    const std::string wornName = id.substr(WornPrefix.size());
                    auto worn = std::find_if(wears.begin(), wears.end(),
                                             [&](auto& w) { return NameEquals(w.first, wornName); });
                    if (worn == wears.end()) {
                        Error(fmt::format("{}: '{}' is not in the skin's wears", art, id));
                        continue;
                    }
                    cut.SetPivot(drawnJoints[worn->second]);
                    // Keeps the name as the wears list spells it, not as the drawing does.
                    out.worn.push_back({worn->first, worn->second, cut.part.get()});
                    out.storage.push_back(std::move(cut.part));
                    continue;
                }
                int bone = bones.FindBone(id);
                // Only bones that draw a part may have a group of their own name; a group named
                // after a face or prop bone is refused.
                if (bone < 0 || bones.bones[bone].draws != BoneDraws::Part) {
                    Error(fmt::format("{}: group '{}' is no bone of rig '{}'", art, id, bones.name));
                    continue;
                }
                cut.SetPivot(drawnJoints[bone]);
                out.parts[bone] = cut.part.get();
                out.storage.push_back(std::move(cut.part));
            }
        }
        // A missing view is noted, but the skin is still returned, so whoever uses it has to check
        // that the view is there.
        for (int v = 0; v < PuppetViewCount; ++v) {
            if (!skin->views[v]) Error(views, "a skin needs a side, a front and a back view");
        }
        return skin;
    }

    // ---- animation lists

    // `yaml` is the animation list, read already (by Read).
    void ReadAnims(const std::shared_ptr<const Skin>& skin, const std::optional<YAML::Node>& yaml,
                   std::vector<std::shared_ptr<const Clip>>& out) {
        // The reason has been noted by Read; the character simply gets no clips.
        if (!yaml) return;
        // An empty map for a rig without motions, so that the lookups below fail one by one, each
        // with an error on its own line.
        static const MotionMap none;
        auto rigMotions = shared->motions.find(NameKey(skin->rig->name));
        const MotionMap& motions = rigMotions == shared->motions.end() ? none : rigMotions->second;
        for (auto it = yaml->begin(); it != yaml->end(); ++it) {
            std::string name = it->first.as<std::string>("");
            const YAML::Node line = it->second;
            auto motion = motions.find(NameKey(line["motion"].as<std::string>("")));
            if (motion == motions.end()) {
                Error(line["motion"] ? line["motion"] : it->first, "unknown motion");
                continue;
            }
            PuppetAnimation::Definition def;
            def.skin = skin;
            def.motion = motion->second;
            def.length = motion->second->length;
            // The line's length wins over the motion's: a motion of 1.2 with a line that says 0.8
            // gives 0.8. It must be settled here, because the phases below are multiplied by
            // def.length.
            if (auto length = AsFloat(line["length"]); length && *length > 0) def.length = *length;
            bool loops = line["loop"].as<bool>(motion->second->loops);
            def.face = line["face"].as<std::string>("");
            if (auto prop = line["prop"]) {
                auto found = shared->props.find(NameKey(prop.as<std::string>("")));
                if (found == shared->props.end()) {
                    // The animation is kept, only without the prop.
                    Error(prop, "no such prop in props.svg");
                } else {
                    def.prop = found->second;
                }
            }
            // effect: stars | effect: {name: stars, at: 0.5} | effect: [soot, {name: smoke, at: 0.2}]
            YAML::Node effects = line["effect"];
            std::vector<YAML::Node> entries;
            // The three ways of writing are brought into one list, so the loop only has to tell a
            // map from a plain name.
            if (effects && effects.IsSequence()) {
                for (const YAML::Node& e : effects) entries.push_back(e);
            } else if (effects) {
                entries.push_back(effects);
            }
            for (const YAML::Node& effect : entries) {
                std::string effectName =
                    effect.IsMap() ? effect["name"].as<std::string>("") : effect.as<std::string>("");
                auto found = shared->effects.find(NameKey(effectName));
                if (found == shared->effects.end()) {
                    Error(effect, "unknown effect");
                    continue;
                }
                float at = effect.IsMap() ? AsFloat(effect["at"]).value_or(0) : 0;
                // "at" is a phase: 0.5 in a clip of length 2 starts the effect at 1. Without it,
                // or when it is unreadable, the effect starts at 0.
                def.effects.push_back({found->second, at * def.length});
            }
            std::vector<ClipEvent> events;
            for (auto sound = line["sounds"].begin(); sound != line["sounds"].end(); ++sound) {
                auto phase = AsFloat(sound->first);
                if (!phase || *phase < 0 || *phase > 1) {
                    Error(sound->first, "a sound is phase (0 to 1): asset path");
                    continue;
                }
                // Sounds, worn parts and free events all become clip events, told apart by their
                // function name. Phase 0.25 in a clip of length 2 falls at 0.5.
                events.push_back({*phase * def.length, std::string(SoundEventFunction),
                                  sound->second.as<std::string>("")});
            }
            // wear: {0.55: huntinghat} and takeOff: {0.4: huntinghat}: the moments a worn part goes on and
            // off.
            for (auto [field, function] :
                 {std::pair{"wear", WearEventFunction}, std::pair{"takeOff", TakeOffEventFunction}}) {
                for (auto w = line[field].begin(); w != line[field].end(); ++w) {
                    auto phase = AsFloat(w->first);
                    if (!phase || *phase < 0 || *phase > 1) {
                        Error(w->first, fmt::format("a {} is phase (0 to 1): worn part", field));
                        continue;
                    }
                    events.push_back(
                        {*phase * def.length, std::string(function), w->second.as<std::string>("")});
                }
            }
            for (const YAML::Node& event : line["events"]) {
                auto phase = AsFloat(event[0]);
                if (!event.IsSequence() || event.size() < 2 || !phase) {
                    Error(event, "an event is [phase, function, parameter]");
                    continue;
                }
                events.push_back({*phase * def.length, event[1].as<std::string>(""),
                                  event.size() > 2 ? event[2].as<std::string>("") : std::string()});
            }

            // "mg*" stands for the four directions: 0 up (back), 1 right, 2 down (front), 3 left.
            struct Variant {
                std::string name;
                PuppetView view;
                bool mirrored;
            };
            std::vector<Variant> variants;
            if (!name.empty() && name.back() == '*') {
                // "walk*" gives walk0 to walk3. The left variant is the side view mirrored, so no
                // drawing for it is needed; the line's own view and mirror keys are not read in
                // this form.
                std::string stem = name.substr(0, name.size() - 1);
                variants = {{stem + "0", PuppetView::Back, false},
                            {stem + "1", PuppetView::Side, false},
                            {stem + "2", PuppetView::Front, false},
                            {stem + "3", PuppetView::Side, true}};
            } else {
                auto view = ParseView(line["view"].as<std::string>("side"));
                if (!view) {
                    Error(line["view"], "a view is side, front or back");
                    continue;
                }
                variants = {{name, *view, line["mirror"].as<bool>(false)}};
            }
            for (Variant& variant : variants) {
                // FindClip returns the first clip that matches by NameEquals, so a second one of
                // the same name could not be reached. The one listed first stays, and the other
                // variants of the line are still added.
                if (std::any_of(out.begin(), out.end(),
                                [&](auto& c) { return NameEquals(c->Name(), variant.name); })) {
                    Error(it->first, fmt::format("animation '{}' is listed twice", variant.name));
                    continue;
                }
                // A fresh copy for each variant, since it is moved into the animation below while
                // def is needed again for the next one.
                PuppetAnimation::Definition copy = def;
                copy.view = variant.view;
                copy.mirrored = variant.mirrored;
                auto clip = std::make_shared<Clip>(variant.name, def.length, Clip::DefaultFrameRate,
                                                   loops ? WrapMode::Loop : WrapMode::Once);
                for (const ClipEvent& event : events) clip->AddEvent(event);
                clip->SetPuppet(std::make_shared<PuppetAnimation>(std::move(copy)));
                out.push_back(std::move(clip));
            }
        }
    }
};

// Reads nothing yet; the files are opened by Preload or by the first lookup that needs them.
CastLibrary::CastLibrary(std::filesystem::path castFolder, std::string contentPrefix)
    : mFolder(std::move(castFolder)), mContentPrefix(std::move(contentPrefix)) {}

// Works on its arguments alone and not on the library's members, so Preload can run it on a worker
// while the library is in use.
std::shared_ptr<CastLibrary::Shared> CastLibrary::ReadShared(const std::filesystem::path& folder,
                                                             const std::string& prefix) {
    auto shared = std::make_shared<Shared>();
    // With an error code the iterator does not throw when the folder is missing: the loop is
    // empty, and the lack of 'people' is noted below.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "rigs", ignored)) {
        if (entry.path().extension() != ".yaml") continue;
        std::string name = entry.path().stem().string();
        Loader loader{folder, prefix, nullptr, "rigs/" + entry.path().filename().string(), &shared->errors};
        // The file's stem names the rig: rigs/people.yaml becomes "people". A rig that could not
        // be read is left out, and skins that ask for it get an error.
        if (auto rig = loader.ReadRig(name)) shared->rigs[NameKey(name)] = std::move(rig);
    }
    // ReadSkin falls back to this rig when a skin names none, so its absence is told even if other
    // rigs were found.
    if (!shared->rigs.contains("people")) shared->errors.push_back("Cast: no rig 'people' under rigs/");
    // Each rig's motions, the effects and the props depend on nothing but the rigs: read side by side,
    // their errors told in this order.
    struct Part {
        std::vector<std::string> errors;
        std::future<void> done;
    };
    std::vector<std::unique_ptr<Part>> parts;
    // Starts one task with a Part of its own. Parts are held by pointer so that the error lists
    // keep their addresses as the vector grows.
    auto start = [&](auto read) {
        auto& part = parts.emplace_back(std::make_unique<Part>());
        part->done = std::async(std::launch::async, [read, errors = &part->errors] { read(*errors); });
    };
    // Creates every entry before the first worker starts. From then on the map itself does not
    // change, and each worker fills only the entry it was given.
    for (auto& [name, rig] : shared->rigs) shared->motions[name];
    for (auto& [name, rig] : shared->rigs) {
        start([&folder, &prefix, &motions = shared->motions[name],
               &bones = *rig](std::vector<std::string>& errors) {
            Loader{folder, prefix, nullptr, bones.motionsFile, &errors}.ReadMotions(bones, motions);
        });
    }
    start([&folder, &prefix, &effects = shared->effects](std::vector<std::string>& errors) {
        Loader{folder, prefix, nullptr, "effects.yaml", &errors}.ReadEffects(effects);
    });
    start([&folder, &prefix, &props = shared->props](std::vector<std::string>& errors) {
        Loader{folder, prefix, nullptr, "props.svg", &errors}.ReadProps(props);
    });
    // All tasks are waited for before any errors are gathered, and the references they captured
    // stay alive until then. An exception thrown in a task comes out here.
    for (auto& part : parts) part->done.get();
    for (auto& part : parts)
        shared->errors.insert(shared->errors.end(), part->errors.begin(), part->errors.end());
    return shared;
}

CastLibrary::CharacterRead CastLibrary::ReadCharacter(const std::filesystem::path& folder,
                                                      const std::string& prefix, const Shared& shared,
                                                      const std::string& key) {
    CharacterRead read;
    // The animation list is parsed beside the skin; its errors come after the skin's.
    std::vector<std::string> animErrors;
    // Used by the worker for Read and by this thread only after animsYaml.get(), so the two do not
    // touch it or animErrors at the same time.
    Loader anims{folder, prefix, &shared, key + "/anims.yaml", &animErrors};
    // Only the parsing can run beside the skin; turning the list into clips has to wait until the
    // skin is there.
    std::future<std::optional<YAML::Node>> animsYaml =
        std::async(std::launch::async, [&anims] { return anims.Read(); });
    read.character.skin = Loader{folder, prefix, &shared, key + "/skin.yaml", &read.errors}.ReadSkin(key);
    std::optional<YAML::Node> yaml = animsYaml.get();
    // Clips need a skin. Without one the list's errors are dropped as well, and those of the skin
    // tell the cause.
    if (read.character.skin) {
        anims.ReadAnims(read.character.skin, yaml, read.character.clips);
        read.errors.insert(read.errors.end(), animErrors.begin(), animErrors.end());
    }
    return read;
}

// Called where results are taken over, not in the workers. The list is emptied afterwards so that
// no error is logged or counted twice.
void CastLibrary::Report(std::vector<std::string>& errors) {
    for (const std::string& error : errors) {
        ++mErrors;
        Log::Error("{}", error);
    }
    errors.clear();
}

// The first call takes Preload's result, waiting if it is not finished, or reads on the spot.
// Later calls return the same object, and its errors are reported only once.
const CastLibrary::Shared& CastLibrary::LoadShared() {
    if (!mShared) {
        mShared = mSharedReading.valid() ? mSharedReading.get() : ReadShared(mFolder, mContentPrefix);
        Report(mShared->errors);
    }
    return *mShared;
}

bool CastLibrary::IsCharacterFolder(const std::string& key) const {
    return IsContainedRelativePath(key) && key.find('/') == std::string::npos &&
           std::filesystem::exists(mFolder / key / "skin.yaml");
}

void CastLibrary::Preload(std::span<const std::string> characters) {
    if (!mShared && !mSharedReading.valid()) {
        // A shared future, because LoadShared and each character's worker may all wait for the
        // same result. The folder and the prefix are copied, so the task does not use this object.
        mSharedReading = std::async(std::launch::async, [folder = mFolder, prefix = mContentPrefix] {
                             return ReadShared(folder, prefix);
                         }).share();
    }
    for (const std::string& name : characters) {
        std::string key = NameKey(name);
        // Skips characters that are loaded or on their way. A name without a folder is passed over
        // quietly here; the error comes when LoadCharacter is asked for it.
        if (mCharacters.contains(key) || mReading.contains(key) || !IsCharacterFolder(key)) continue;
        // Copied on this thread so that the worker does not read mShared. If the shared data is
        // not loaded yet, the worker waits for the pending future instead; either way it holds a
        // reference that keeps the data alive.
        std::shared_ptr<const Shared> ready = mShared;
        mReading.emplace(key, std::async(std::launch::async, [folder = mFolder, prefix = mContentPrefix,
                                                              ready, pending = mSharedReading, key] {
                             return ReadCharacter(folder, prefix, ready ? *ready : *pending.get(), key);
                         }));
    }
}

// Does not block. A name that was not preloaded counts as ready because nothing is running for it,
// yet LoadCharacter will then read it on the calling thread.
bool CastLibrary::HasRead(std::span<const std::string> characters) const {
    auto ready = [](const auto& future) {
        // A wait of zero only asks for the state. The tasks were started with launch::async, so
        // they cannot answer as deferred.
        return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    if (!mShared && mSharedReading.valid() && !ready(mSharedReading)) return false;
    return std::all_of(characters.begin(), characters.end(), [&](const std::string& name) {
        auto reading = mReading.find(NameKey(name));
        return reading == mReading.end() || ready(reading->second);
    });
}

// Futures from std::async wait for their tasks when the last one is released, so this can block
// until the preloading still under way is done.
CastLibrary::~CastLibrary() = default;

// Does not return null: a character that is unknown or failed to read is cached as an empty one,
// so its error is told once and later calls find the cached entry.
CastLibrary::Character* CastLibrary::LoadCharacter(std::string_view name) {
    // Comes first so that shared errors are logged ahead of the character's and the data is at
    // hand if the character must be read here.
    const Shared& shared = LoadShared();
    std::string key = NameKey(name);
    if (auto found = mCharacters.find(key); found != mCharacters.end()) return found->second.get();
    auto character = std::make_unique<Character>();
    if (auto reading = mReading.find(key); reading != mReading.end()) {
        CharacterRead read = reading->second.get();
        // get() has used up the future, and a second get() on it would be an error. From here on
        // mCharacters answers for this key.
        mReading.erase(reading);
        *character = std::move(read.character);
        Report(read.errors);
    } else if (IsCharacterFolder(key)) {
        CharacterRead read = ReadCharacter(mFolder, mContentPrefix, shared, key);
        *character = std::move(read.character);
        Report(read.errors);
    } else {
        ++mErrors;
        Log::Error("Cast: no character '{}'", name);
    }
    // The character is held by pointer, so the returned address stays good when more characters
    // are added to the map.
    return mCharacters.emplace(key, std::move(character)).first->second.get();
}

// The span looks into the cached character and copies nothing; it is empty for an unknown
// character or one without a skin.
std::span<const std::shared_ptr<const Clip>> CastLibrary::Clips(std::string_view character) {
    return LoadCharacter(character)->clips;
}

// The first call for a character may read its files. A missing animation is warned about on each
// call, unlike a missing character, whose error is told once.
std::shared_ptr<const Clip> CastLibrary::FindClip(std::string_view character, std::string_view animation) {
    for (auto& clip : Clips(character)) {
        if (NameEquals(clip->Name(), animation)) return clip;
    }
    Log::Warning("Cast: '{}' has no animation '{}'", character, animation);
    return nullptr;
}

// Gives null for an unknown rig and an unknown motion alike, without logging; both names are
// matched without regard to ASCII case.
std::shared_ptr<const Motion> CastLibrary::FindMotion(std::string_view name, std::string_view rig) {
    const Shared& shared = LoadShared();
    auto motions = shared.motions.find(NameKey(rig));
    if (motions == shared.motions.end()) return nullptr;
    auto found = motions->second.find(NameKey(name));
    return found == motions->second.end() ? nullptr : found->second;
}

// Null when the character does not exist or its skin could not be read.
std::shared_ptr<const Skin> CastLibrary::FindSkin(std::string_view character) {
    return LoadCharacter(character)->skin;
}

// Looks at the disk and not at the cache, so it also lists characters that are not loaded or whose
// files would fail to read. A folder that cannot be opened gives an empty list.
std::vector<std::string> CastLibrary::CharacterNames() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(mFolder, ignored)) {
        if (entry.is_directory() && std::filesystem::exists(entry.path() / "skin.yaml")) {
            names.push_back(entry.path().filename().string());
        }
    }
    // Directory order is unspecified, so the names are sorted to give the same list each time.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Brakk::Engine
