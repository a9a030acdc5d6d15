/*
 * Shows a list of achievements in a borderless SDL window with two buttons, drawn by cairo and
 * pango. Open creates the window and registers an SDL event watch, which copies the window's input
 * into a locked queue. Each call of Pump empties that queue, moves the selection, repaints when
 * something changed and returns the action chosen, which the caller must carry out, as Pump itself
 * never closes the window. Drawing and hit testing both take their geometry from MakeLayout, so
 * the buttons react where they are painted. The drawing code needs no window and also serves
 * DrawToPng.
 */
#include "online/native/AchievementsScreen.h"

#include <SDL.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Brakk::OnlineService {

namespace {

// The screen is laid out on 1280 x 720 design units and scaled to fit the window.
constexpr double DesignWidth = 1280, DesignHeight = 720;

// The left and top edges belong to the rectangle, the right and bottom edges do not: with x 80 and
// width 240, positions from 80 up to but not including 320 are inside.
struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool Contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The button rectangles stay in design units, as drawing happens under a cairo transform. ToWindow
// applies the same scale and offset for comparison with mouse positions.
struct Layout {
    double scale = 1, offsetX = 0, offsetY = 0;
    Rect signOut, close;
    Rect ToWindow(const Rect& r) const {
        return {offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale};
    }
};

// Buttons: 0 signs out, 1 closes.
constexpr int SignOutButton = 0, CloseButton = 1;

// The smaller ratio is taken so the whole design fits, and the rest is split evenly into bars. A
// 1920 x 1200 window gives ratios 1.5 and 1.67, so scale 1.5, offsetX 0 and offsetY (1200 - 1080)
// / 2 = 60; the sign-out button then starts at 120, 1002.
Layout MakeLayout(int width, int height) {
    Layout layout;
    layout.scale = std::min(width / DesignWidth, height / DesignHeight);
    layout.offsetX = (width - DesignWidth * layout.scale) / 2;
    layout.offsetY = (height - DesignHeight * layout.scale) / 2;
    layout.signOut = {80, 628, 240, 56};
    layout.close = {960, 628, 240, 56};
    return layout;
}

// Takes the colour as 0xRRGGBB and gives cairo each channel from 0 to 1: 0xf2b632 becomes 242, 182
// and 50, each divided by 255.
void SetColor(cairo_t* cr, std::uint32_t rgb, double alpha = 1) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                          alpha);
}

// Only builds the path; the caller fills or strokes it. The new sub-path drops any current point
// left by earlier drawing, such as the one Text sets, which the first arc would otherwise be
// joined to by a line. Cairo adds the straight edges between the arcs itself. The radius must not
// exceed half the shorter side.
void RoundedRect(cairo_t* cr, const Rect& r, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.x + r.w - radius, r.y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, r.x + r.w - radius, r.y + r.h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, r.x + radius, r.y + r.h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, r.x + radius, r.y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

enum class Align { Left, Center, Right };

// Draws one line of text with its top at y; returns its width.
double Text(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold,
            std::uint32_t rgb, Align align = Align::Left, double maxWidth = 0) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(bold ? "Noto Sans Bold" : "Noto Sans");
    // An absolute size is in drawing units and not in points, so text follows the screen's scale
    // and not the display's DPI. Pango counts in 1/1024 of a unit, hence PANGO_SCALE.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), -1);
    // Ellipsizing works only with a width set; without a maximum the line runs as long as its
    // text.
    if (maxWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(maxWidth * PANGO_SCALE));
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    // The x given is the left edge, the middle or the right edge of the text, depending on align:
    // a text 300 wide aligned right at 1200 starts at 900.
    double left = align == Align::Left ? x : align == Align::Center ? x - w / 2.0 : x - w;
    SetColor(cr, rgb);
    cairo_move_to(cr, left, y);
    pango_cairo_show_layout(cr, layout);
    // The layout keeps its own copy of the font description. Both objects are made anew for every
    // text drawn, so both must be released here.
    pango_font_description_free(font);
    g_object_unref(layout);
    return w;
}

// Expects no current point, because cairo_arc would draw a line from it to the circle; the fill of
// the cell just before leaves none.
void Badge(cairo_t* cr, double cx, double cy, bool unlocked) {
    if (unlocked) {
        SetColor(cr, 0xf2b632);
        cairo_arc(cr, cx, cy, 22, 0, 2 * M_PI);
        cairo_fill(cr);
        // A tick.
        SetColor(cr, 0x1d2330);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, cx - 10, cy + 1);
        cairo_line_to(cr, cx - 3, cy + 8);
        cairo_line_to(cr, cx + 11, cy - 8);
        cairo_stroke(cr);
    } else {
        SetColor(cr, 0x566074);
        cairo_set_line_width(cr, 4);
        cairo_arc(cr, cx, cy, 20, 0, 2 * M_PI);
        cairo_stroke(cr);
        // A padlock.
        Rect body{cx - 9, cy - 2, 18, 14};
        RoundedRect(cr, body, 3);
        cairo_fill(cr);
        cairo_set_line_width(cr, 3.5);
        // The angles from pi to two pi give the upper half of the circle, since y grows downward;
        // this is the shackle above the body.
        cairo_arc(cr, cx, cy - 3, 6, M_PI, 2 * M_PI);
        cairo_stroke(cr);
    }
}

void Button(cairo_t* cr, const Rect& r, const std::string& label, bool selected) {
    RoundedRect(cr, r, 12);
    SetColor(cr, selected ? 0x3b4660 : 0x283042);
    // Keeps the path so that the stroke below outlines the same shape.
    cairo_fill_preserve(cr);
    SetColor(cr, selected ? 0xf2b632 : 0x566074);
    cairo_set_line_width(cr, selected ? 4 : 2);
    cairo_stroke(cr);
    Text(cr, label, r.x + r.w / 2, r.y + 13, 24, true, selected ? 0xffffff : 0xc9d1e0, Align::Center);
}

void DrawScreen(cairo_t* cr, const ScreenModel& model, int selected, int width, int height) {
    // Painted before the transform is set, so it covers the whole target, including the bars
    // beside the design area.
    SetColor(cr, 0x141924);
    cairo_paint(cr);
    Layout layout = MakeLayout(width, height);
    cairo_save(cr);
    // The translation comes before the scale because the offsets are in window pixels; the other
    // way round they would be scaled too.
    cairo_translate(cr, layout.offsetX, layout.offsetY);
    cairo_scale(cr, layout.scale, layout.scale);

    SetColor(cr, 0x1d2330);
    cairo_rectangle(cr, 0, 0, DesignWidth, DesignHeight);
    cairo_fill(cr);
    SetColor(cr, 0x283042);
    cairo_rectangle(cr, 0, 0, DesignWidth, 104);
    cairo_fill(cr);

    Text(cr, "Achievements", 80, 24, 40, true, 0xffffff);
    Text(cr, model.playerName, 1200, 22, 24, true, 0xffffff, Align::Right, 420);
    Text(cr, "Signed in on this computer", 1200, 58, 16, false, 0x8d97ab, Align::Right);

    // Two columns, filled top to bottom.
    const std::size_t perColumn = (model.entries.size() + 1) / 2;
    for (std::size_t i = 0; i < model.entries.size(); ++i) {
        const ScreenEntry& entry = model.entries[i];
        // The first column takes the extra entry of an odd count. With 11 entries perColumn is 6,
        // so entry 7 lands in column 1, row 1, at x 660 and y 206. Six rows end at y 584, above
        // the buttons at 628.
        std::size_t column = perColumn ? i / perColumn : 0;
        std::size_t row = perColumn ? i % perColumn : 0;
        Rect cell{80 + static_cast<double>(column) * 580.0, 128 + static_cast<double>(row) * 78.0, 540, 66};
        RoundedRect(cr, cell, 10);
        SetColor(cr, entry.unlocked ? 0x2f3850 : 0x232a3a);
        cairo_fill(cr);
        Badge(cr, cell.x + 40, cell.y + cell.h / 2, entry.unlocked);
        // The title starts 80 units into the cell and may be 444 wide, which leaves 16 free at the
        // right edge.
        Text(cr, entry.title, cell.x + 80, cell.y + 7, 22, true, entry.unlocked ? 0xffffff : 0xaab3c5,
             Align::Left, cell.w - 96);
        std::string state = "Locked";
        // Progress is shown only for a locked entry above zero percent; at zero the plain word
        // stands alone.
        if (entry.unlocked)
            state = "Unlocked";
        else if (entry.percent > 0)
            state = "Locked  \u00b7  " + std::to_string(entry.percent) + "%";
        Text(cr, state, cell.x + 80, cell.y + 38, 16, false, entry.unlocked ? 0xf2b632 : 0x8d97ab);
    }

    std::size_t unlocked = std::count_if(model.entries.begin(), model.entries.end(),
                                         [](const ScreenEntry& e) { return e.unlocked; });
    Text(cr, std::to_string(unlocked) + " of " + std::to_string(model.entries.size()) + " unlocked", 640, 632,
         22, true, 0xc9d1e0, Align::Center);
    Text(cr, "Arrows or mouse to choose, Enter to confirm, Esc to close", 640, 666, 15, false, 0x8d97ab,
         Align::Center);
    Button(cr, layout.signOut, "Sign out", selected == SignOutButton);
    Button(cr, layout.close, "Close", selected == CloseButton);
    cairo_restore(cr);
}

}  // namespace

// Watch only adds to the input queue; selection, repainting and actions are left to Pump, so the
// lock has to cover nothing but the queue.
struct AchievementsScreen::Impl {
    SDL_Window* window = nullptr;
    // True only when Open started SDL's video subsystem itself, so that Close does not shut down
    // video the game is using.
    bool ownsVideo = false;
    bool dirty = true;
    int selected = CloseButton;
    ScreenModel model;
    std::mutex inputLock;  // the event watch may be called off the main thread
    std::vector<SDL_Event> input;

    // An event watch sees events as they are queued and does not take them away, so the game
    // receives them as well; SDL ignores the returned value. The event is copied because the
    // pointer is valid only during the call.
    static int Watch(void* user, SDL_Event* event) {
        auto* self = static_cast<Impl*>(user);
        Uint32 id = self->window ? SDL_GetWindowID(self->window) : 0;
        bool mine = false;
        switch (event->type) {
            case SDL_KEYDOWN:
                mine = event->key.windowID == id;
                break;
            case SDL_MOUSEBUTTONDOWN:
                mine = event->button.windowID == id;
                break;
            case SDL_MOUSEMOTION:
                mine = event->motion.windowID == id;
                break;
            case SDL_WINDOWEVENT:
                mine = event->window.windowID == id;
                break;
            // Controller events carry no window ID, so all button presses are taken while the
            // watch is registered.
            case SDL_CONTROLLERBUTTONDOWN:
                mine = true;
                break;
            default:
                break;
        }
        if (mine) {
            std::lock_guard lock(self->inputLock);
            self->input.push_back(*event);
        }
        return 1;
    }

    ScreenAction Activate() const {
        return selected == SignOutButton ? ScreenAction::SignOut : ScreenAction::Close;
    }

    void Redraw() {
        // Fetched again for every repaint, because resizing the window invalidates the earlier
        // surface. Without a surface dirty stays set, and a later Pump tries again.
        SDL_Surface* target = SDL_GetWindowSurface(window);
        if (!target) return;
        int w = target->w, h = target->h;
        std::vector<std::uint32_t> pixels;
        AchievementsScreen::Draw(model, selected, w, h, pixels);
        // The surface wraps the pixel buffer without copying it, so the buffer must outlive the
        // surface. Cairo's ARGB32 and SDL's ARGB8888 are both 32-bit words in native byte order,
        // so no conversion is needed first; the blit adapts to the window's format.
        SDL_Surface* source =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        if (source) {
            SDL_BlitSurface(source, nullptr, target, nullptr);
            SDL_FreeSurface(source);
            SDL_UpdateWindowSurface(window);
        }
        dirty = false;
    }

    // The button under a window position, or -1.
    int ButtonAt(int x, int y) const {
        // The layout is computed from the window's present size at each call, so the hit areas
        // follow a resize without any stored state.
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        Layout layout = MakeLayout(w, h);
        if (layout.ToWindow(layout.signOut).Contains(x, y)) return SignOutButton;
        if (layout.ToWindow(layout.close).Contains(x, y)) return CloseButton;
        return -1;
    }
};

AchievementsScreen::AchievementsScreen() : mImpl(std::make_unique<Impl>()) {}
// The event watch holds a raw pointer to the Impl, so it must be removed before the Impl is freed.
AchievementsScreen::~AchievementsScreen() {
    Close();
}

bool AchievementsScreen::Open(ScreenModel model, std::string& error) {
    // Opening again replaces the screen: the old window and its watch go first, so that input is
    // not queued twice.
    Close();
    mImpl->model = std::move(model);
    // Close is preselected, so confirming at once leaves the screen and does not sign the player
    // out.
    mImpl->selected = CloseButton;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        mImpl->ownsVideo = true;
    }
    // Over the game's window when there is one.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 1280, h = 720;
    // SDL reports only windows of this program here. If none has the keyboard or mouse focus, the
    // defaults stand: 1280 x 720, centred.
    SDL_Window* game = SDL_GetKeyboardFocus();
    if (!game) game = SDL_GetMouseFocus();
    if (game) {
        SDL_GetWindowPosition(game, &x, &y);
        SDL_GetWindowSize(game, &w, &h);
    }
    mImpl->window =
        SDL_CreateWindow("Achievements", x, y, w, h, SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP);
    if (!mImpl->window) {
        // The error text is read before Close, whose SDL calls could change it. Close also ends
        // the video subsystem if it was started above.
        error = SDL_GetError();
        Close();
        return false;
    }
    // Registered once the window exists, because Watch compares each event with that window's ID.
    SDL_AddEventWatch(&Impl::Watch, mImpl.get());
    SDL_RaiseWindow(mImpl->window);
    mImpl->dirty = true;
    // The first picture is painted at once, so the window does not wait for the first Pump to show
    // its contents.
    mImpl->Redraw();
    return true;
}

// May be called at any time, also when nothing is open or when Open failed halfway. The watch is
// removed before the window is destroyed, and the queue is emptied after that, so no old input
// reaches the next opening.
void AchievementsScreen::Close() {
    if (mImpl->window) {
        SDL_DelEventWatch(&Impl::Watch, mImpl.get());
        SDL_DestroyWindow(mImpl->window);
        mImpl->window = nullptr;
    }
    {
        std::lock_guard lock(mImpl->inputLock);
        mImpl->input.clear();
    }
    if (mImpl->ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        mImpl->ownsVideo = false;
    }
}

bool AchievementsScreen::IsOpen() const {
    return mImpl->window != nullptr;
}

const ScreenModel& AchievementsScreen::Model() const {
    return mImpl->model;
}

// Does not gather events from the system itself: they reach the queue when the program's own SDL
// event loop runs. Returns None while the screen is closed.
ScreenAction AchievementsScreen::Pump() {
    if (!mImpl->window) return ScreenAction::None;
    std::vector<SDL_Event> events;
    {
        std::lock_guard lock(mImpl->inputLock);
        // Taking the whole batch by swap keeps the lock short, so Watch is not held up while the
        // events are handled.
        events.swap(mImpl->input);
    }
    ScreenAction action = ScreenAction::None;
    for (const SDL_Event& e : events) {
        // The first action ends the batch, and the events after it are dropped.
        if (action != ScreenAction::None) break;
        switch (e.type) {
            case SDL_KEYDOWN:
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_BACKSPACE:
                    case SDLK_AC_BACK:
                        action = ScreenAction::Close;
                        break;
                    case SDLK_LEFT:
                    case SDLK_UP:
                        mImpl->selected = SignOutButton;
                        break;
                    case SDLK_RIGHT:
                    case SDLK_DOWN:
                        mImpl->selected = CloseButton;
                        break;
                    case SDLK_TAB:
                        // The buttons are numbered 0 and 1, so subtracting from 1 switches between
                        // them.
                        mImpl->selected = 1 - mImpl->selected;
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                    case SDLK_SPACE:
                        action = mImpl->Activate();
                        break;
                    default:
                        break;
                }
                mImpl->dirty = true;
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                switch (e.cbutton.button) {
                    case SDL_CONTROLLER_BUTTON_B:
                        action = ScreenAction::Close;
                        break;
                    case SDL_CONTROLLER_BUTTON_A:
                        action = mImpl->Activate();
                        break;
                    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                        mImpl->selected = SignOutButton;
                        break;
                    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                        mImpl->selected = CloseButton;
                        break;
                    default:
                        break;
                }
                mImpl->dirty = true;
                break;
            case SDL_MOUSEMOTION:
                // Repaints only when the pointer reaches the other button; away from both, the
                // last selection stays, so keyboard and mouse share one selection.
                if (int b = mImpl->ButtonAt(e.motion.x, e.motion.y); b >= 0 && b != mImpl->selected) {
                    mImpl->selected = b;
                    mImpl->dirty = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (int b = mImpl->ButtonAt(e.button.x, e.button.y); b >= 0) {
                    // The selection must be set first, because Activate derives the action from
                    // it.
                    mImpl->selected = b;
                    action = mImpl->Activate();
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) action = ScreenAction::Close;
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    mImpl->dirty = true;
                break;
            default:
                break;
        }
    }
    // No repaint when an action is returned, as the caller is about to act on it; dirty stays set,
    // so a screen left open is painted by a later call.
    if (action == ScreenAction::None && mImpl->dirty) mImpl->Redraw();
    return action;
}

void AchievementsScreen::Draw(const ScreenModel& model, int selected, int width, int height,
                              std::vector<std::uint32_t>& pixels) {
    // The sides are widened before multiplying, so the product is not computed in int. The buffer
    // must not be resized while the cairo surface below uses it.
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    // A stride of exactly four bytes a pixel, which ARGB32 has for every width.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, width, height, stride);
    cairo_t* cr = cairo_create(surface);
    DrawScreen(cr, model, selected, width, height);
    cairo_destroy(cr);
    // Flushing makes sure all pending drawing has reached the caller's pixels before the surface
    // goes away.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

// Draws with Close selected, as a newly opened screen looks. Cairo carries an earlier failure in
// the surface's status, so a surface that could not be created also ends as false here.
bool AchievementsScreen::DrawToPng(const ScreenModel& model, int width, int height,
                                   const std::filesystem::path& png) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    DrawScreen(cr, model, CloseButton, width, height);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(surface, png.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace Brakk::OnlineService
