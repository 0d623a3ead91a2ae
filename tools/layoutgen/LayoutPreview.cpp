/*
 * Paints a layout file as it looks at one frame of its timeline, using cairo alone. draw() fetches
 * the parsed file and hands its root to drawNode(), which walks the tree, lets track values
 * override the node's own members, measures the node, and paints its content and then its
 * children. Coordinates are y-up, so the caller's context must be set up that way, and pictures
 * and text are flipped back as they are painted. Parsed files stay cached in the object, while
 * interpolated values live only as long as one draw.
 */
#include "LayoutPreview.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using rapidjson::Value;

namespace {

double num(const Value& v, const char* key, double fallback) {
    return v.IsObject() && v.HasMember(key) && v[key].IsNumber() ? v[key].GetDouble() : fallback;
}

// Like str and member below, this needs an object: HasMember asserts on other values.
bool flag(const Value& v, const char* key, bool fallback) {
    return v.HasMember(key) && v[key].IsBool() ? v[key].GetBool() : fallback;
}

std::string str(const Value& v, const char* key) {
    return v.HasMember(key) && v[key].IsString() ? v[key].GetString() : "";
}

// A pair from [x, y] (or a single number for both, as scales may be written).
std::pair<double, double> pair(const Value* v, std::pair<double, double> fallback) {
    // Null means the property is absent. An array of any length but two also gives the fallback.
    if (!v) return fallback;
    if (v->IsNumber()) return {v->GetDouble(), v->GetDouble()};
    if (v->IsArray() && v->Size() == 2) return {(*v)[0].GetDouble(), (*v)[1].GetDouble()};
    return fallback;
}

const Value* member(const Value& v, const char* key) {
    return v.HasMember(key) ? &v[key] : nullptr;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    // Empty text counts as one empty line, so it still has the height of a line. A newline at the
    // very end adds no further line.
    if (out.empty()) out.push_back("");
    return out;
}

void setFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

// Text size and look of a Text or BitmapText node (bitmap fonts are shown with a similar face).
struct TextStyle {
    double size = 24;
    // Width of the outline outside the letters, per side.
    double outline = 0;
    // Colours run from 0 to 1.
    double fill[3] = {1, 1, 1};
    double stroke[3] = {0.2, 0.1, 0.2};
};

TextStyle styleOf(const Value& node) {
    TextStyle s;
    bool bitmap = str(node, "type") == "BitmapText";
    // Bitmap text gets a fixed size and outline here; its fontSize and outlineSize members are not
    // read.
    s.size = bitmap ? 44 : num(node, "fontSize", 24);
    s.outline = bitmap ? 3.5 : num(node, "outlineSize", 0);
    auto rgb = [](const Value& v, double* out) {
        for (int i = 0; i < 3; ++i)
            out[i] = v[i].GetInt() / 255.0;
    };
    if (node.HasMember("textColor")) rgb(node["textColor"], s.fill);
    if (node.HasMember("outlineColor")) rgb(node["outlineColor"], s.stroke);
    return s;
}

// Paints a picture into (x, y, w, h) of y-up space.
void paintPicture(cairo_t* cr, cairo_surface_t* pic, double sx, double sy, double sw, double sh, double x,
                  double y, double w, double h) {
    // Skips empty slices, such as those of a zero inset. A zero scale would also put the cairo
    // context into an error state that stops later drawing.
    if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) return;
    cairo_save(cr);
    // The clip limits painting to the target box. Without it the parts of the picture around the
    // source rectangle would show too.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Moves to the top left corner of the box and turns y downwards, as picture rows run. With sh
    // 10 and h 20 the y scale is -2: the first source row lies at y + h and the end of the last at
    // y.
    cairo_translate(cr, x, y + h);
    cairo_scale(cr, w / sw, -h / sh);
    cairo_set_source_surface(cr, pic, -sx, -sy);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The picture stretched to the box, nine-sliced when insets are given ([left, bottom, right, top]).
void paintBox(cairo_t* cr, cairo_surface_t* pic, const Value* insets, double w, double h) {
    double pw = cairo_image_surface_get_width(pic), ph = cairo_image_surface_get_height(pic);
    if (!insets) return paintPicture(cr, pic, 0, 0, pw, ph, 0, 0, w, h);
    double l = (*insets)[0].GetDouble(), b = (*insets)[1].GetDouble();
    double r = (*insets)[2].GetDouble(), t = (*insets)[3].GetDouble();
    // Cut positions in the picture and in the box. With a picture 100 wide, a box 300 wide and
    // insets of 20, columns 0, 20, 80, 100 go to 0, 20, 280, 300: the edges keep their size and
    // the middle grows from 60 to 260.
    double sxs[4] = {0, l, pw - r, pw}, dxs[4] = {0, l, w - r, w};
    double sys[4] = {0, t, ph - b, ph}, dys[4] = {h, h - t, b, 0}; // source rows run down, boxes up
    // For row j the lower edge is dys[j + 1], because dys falls: in a box 50 high with a top inset
    // of 10, row 0 covers 40 to 50. If the box is smaller than both insets together, the middle
    // gets a negative size and paintPicture skips it.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            paintPicture(cr, pic, sxs[i], sys[j], sxs[i + 1] - sxs[i], sys[j + 1] - sys[j], dxs[i],
                         dys[j + 1], dxs[i + 1] - dxs[i], dys[j] - dys[j + 1]);
}

// Four parabolas that meet at height 1, because n is d squared. Their low points are 0, 0.75,
// 0.9375 and 0.984375, so each bounce is smaller than the last, and the curve ends at exactly 1.
double bounceOut(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

// The easing curves of docs/formats.md.
double ease(const std::string& name, double t) {
    const double c1 = 1.70158, c3 = c1 + 1, c2 = c1 * 1.525;
    // Builds an in-out curve from an in curve: the first half at double speed and half height, the
    // second half its mirror image. For quad, 0.25 gives 0.125 and 0.75 gives 0.875.
    auto inOut = [t](auto in) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
    auto powIn = [](double k) { return [k](double x) { return std::pow(x, k); }; };
    // Zero progress keeps the earlier key's value until the next key is reached.
    if (name == "constant") return 0;
    if (name == "sineIn") return 1 - std::cos(M_PI * t / 2);
    if (name == "sineOut") return std::sin(M_PI * t / 2);
    if (name == "sineInOut") return (1 - std::cos(M_PI * t)) / 2;
    if (name == "quadIn" || name == "cubicIn") return powIn(name == "quadIn" ? 2 : 3)(t);
    // An out curve is the in curve turned around: quadOut at 0.5 is 1 - 0.25 = 0.75.
    if (name == "quadOut" || name == "cubicOut") return 1 - powIn(name == "quadOut" ? 2 : 3)(1 - t);
    if (name == "quadInOut" || name == "cubicInOut") return inOut(powIn(name == "quadInOut" ? 2 : 3));
    // The power is still about 0.001 at t = 0, so the start is set to 0 outright; expoOut does the
    // same at its end.
    if (name == "expoIn") return t <= 0 ? 0 : std::pow(2, 10 * t - 10);
    if (name == "expoOut") return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
    if (name == "expoInOut")
        return t <= 0    ? 0
               : t >= 1  ? 1
               : t < 0.5 ? std::pow(2, 20 * t - 10) / 2
                         : (2 - std::pow(2, 10 - 20 * t)) / 2;
    // Dips below 0 before it rises, about -0.088 at t = 0.5, so mixed values can leave the range
    // between the two keys. backOut goes past 1 in the same way.
    if (name == "backIn") return c3 * t * t * t - c1 * t * t;
    if (name == "backOut") return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    if (name == "backInOut")
        return t < 0.5 ? std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2) / 2
                       : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
    if (name == "bounceOut") return bounceOut(t);
    if (name == "bounceIn") return 1 - bounceOut(1 - t);
    if (name == "bounceInOut")
        return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
    if (name == "elasticOut")
        return t <= 0 ? 0 : t >= 1 ? 1 : std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * 2 * M_PI / 3) + 1;
    // A missing or unknown name means linear.
    return t;
}

} // namespace

LayoutPreview::LayoutPreview(fs::path tree, PreviewPictures& pictures)
    : tree_(std::move(tree)), pictures_(pictures) {}

const rapidjson::Document* LayoutPreview::load(const std::string& layout) {
    auto found = documents_.find(layout);
    // The stored pointer may be null: a file that failed once is not read again by this object.
    if (found != documents_.end()) return found->second.get();
    std::ifstream in(tree_ / layout);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = std::make_unique<rapidjson::Document>();
    doc->Parse(text.str().c_str());
    // A file that cannot be opened or parsed, or has no root member, becomes null, so callers need
    // only test the pointer.
    if (!in || doc->HasParseError() || !doc->IsObject() || !doc->HasMember("root")) doc.reset();
    // The document sits on the heap behind a unique_ptr, so pointers handed out earlier stay valid
    // when nested layouts add more entries.
    return (documents_[layout] = std::move(doc)).get();
}

int LayoutPreview::duration(const std::string& layout) {
    const rapidjson::Document* doc = load(layout);
    return doc && doc->HasMember("timeline") ? (*doc)["timeline"]["duration"].GetInt() : 0;
}

// The track value of the node's property at the pass's frame, or null when no track sets it.
const Value* LayoutPreview::animated(Pass& pass, const std::string& path, const char* property) {
    // Null sends the caller back to the node's own member.
    if (!pass.timeline || !pass.timeline->HasMember("tracks")) return nullptr;
    for (const auto& tr : (*pass.timeline)["tracks"].GetArray()) {
        if (path != tr["node"].GetString() || std::string(property) != tr["property"].GetString()) continue;
        const auto& keys = tr["keys"];
        // Before the first key its value already applies. A track needs at least one key, in
        // rising frame order.
        const Value* before = &keys[0]["value"];
        for (rapidjson::SizeType i = 0; i < keys.Size(); ++i) {
            double f = keys[i]["frame"].GetDouble();
            // This is the first key after the wanted frame. A key exactly on the frame doesn't
            // stop the loop, so its own value becomes before and is used unmixed.
            if (f > pass.frame) {
                // Values such as booleans and picture names cannot be mixed, so the earlier one
                // holds until the next key.
                if (i == 0 || (!keys[i]["value"].IsArray() && !keys[i]["value"].IsNumber())) return before;
                double f0 = keys[i - 1]["frame"].GetDouble();
                // The easing belongs to the earlier key. With keys at 10 and 30, frame 15 gives
                // (15 - 10) / 20 = 0.25 before easing. The earlier key is at or before the frame
                // and this one after it, so the divisor is above zero.
                double t = ease(str(keys[i - 1], "ease"), (pass.frame - f0) / (f - f0));
                auto mix = [&](const Value& a, const Value& b) {
                    return a.GetDouble() + (b.GetDouble() - a.GetDouble()) * t;
                };
                auto& alloc = pass.scratch.GetAllocator();
                // The result is returned by pointer and must outlive this call, so it is placed in
                // the pool of pass.scratch, which is freed as a whole with the pass.
                Value* out = new (alloc.Malloc(sizeof(Value))) Value();
                const Value& a = *before;
                const Value& b = keys[i]["value"];
                if (a.IsNumber() && b.IsNumber()) {
                    out->SetDouble(mix(a, b));
                } else {
                    // A single number stands for both axes: halfway from 1 to [2, 4] is [1.5,
                    // 2.5]. For three-part values these pairs are only the fallback and go unused.
                    auto pa = pair(&a, {1, 1}), pb = pair(&b, {1, 1});
                    out->SetArray();
                    // Three parts are mixed one by one, so the later key must have three as well.
                    if (a.IsArray() && a.Size() == 3)
                        for (int c = 0; c < 3; ++c)
                            out->PushBack(mix(a[c], b[c]), alloc);
                    else
                        out->PushBack(pa.first + (pb.first - pa.first) * t, alloc)
                            .PushBack(pa.second + (pb.second - pa.second) * t, alloc);
                }
                return out;
            }
            before = &keys[i]["value"];
        }
        // After the last key its value stays.
        return before;
    }
    return nullptr;
}

LayoutPreview::Box LayoutPreview::contentSize(cairo_t* cr, const Value& node) {
    std::string type = str(node, "type");
    // A size written in the node wins over the size of its picture or text.
    if (node.HasMember("size")) return {node["size"][0].GetDouble(), node["size"][1].GetDouble()};
    const char* pictureKey = type == "Button" ? "normal" : type == "CheckBox" ? "background" : "frame";
    if (type == "Sprite" || type == "Image" || type == "Button" || type == "CheckBox" ||
        type == "LoadingBar") {
        // Without a written size the picture's own pixel size is used.
        cairo_surface_t* pic = pictures_.get(str(node, pictureKey));
        return pic ? Box{double(cairo_image_surface_get_width(pic)),
                         double(cairo_image_surface_get_height(pic))}
                   : Box{};
    }
    if (type == "Text" || type == "BitmapText") {
        TextStyle style = styleOf(node);
        setFont(cr, style.size);
        Box box;
        auto all = lines(str(node, "text"));
        for (const std::string& line : all) {
            cairo_text_extents_t ext;
            cairo_text_extents(cr, line.c_str(), &ext);
            // The widest line sets the width, measured in the font drawContent uses, so alignment
            // there fits this box.
            box.w = std::max(box.w, ext.x_advance);
        }
        // Each line takes 1.2 times the font size: two lines at 24 give 57.6.
        box.h = style.size * 1.2 * all.size();
        return box;
    }
    return {};
}

// Paints from (0, 0) to (box.w, box.h). drawNode has already moved the origin to the lower left
// corner of the box.
void LayoutPreview::drawContent(cairo_t* cr, const Value& node, const Box& box) {
    std::string type = str(node, "type");
    const Value* insets = member(node, "scale9");
    auto picture = [&](const char* key) {
        return node.HasMember(key) ? pictures_.get(str(node, key)) : nullptr;
    };
    if (type == "Sprite" || type == "Image" || type == "Button") {
        cairo_surface_t* pic = picture(type == "Button" ? "normal" : "frame");
        // A disabled button without a picture for that state keeps the normal one.
        if (type == "Button" && !flag(node, "enabled", true) && node.HasMember("disabled"))
            pic = picture("disabled");
        if (pic) paintBox(cr, pic, insets, box.w, box.h);
    } else if (type == "CheckBox") {
        if (cairo_surface_t* pic = picture("background")) paintBox(cr, pic, nullptr, box.w, box.h);
        // The mark is painted over the background and stretched to the same box.
        if (flag(node, "selected", false))
            if (cairo_surface_t* pic = picture("cross")) paintBox(cr, pic, nullptr, box.w, box.h);
    } else if (type == "LoadingBar") {
        if (cairo_surface_t* pic = picture("frame")) {
            // The bar is painted at full size and clipped, so its ends aren't squeezed at low
            // values. With a width of 200 and 25 percent, 50 units show: from 0, or from 150 when
            // it fills from the right.
            double shown = box.w * num(node, "percent", 0) / 100;
            bool fromRight = str(node, "direction") == "rightToLeft";
            cairo_save(cr);
            cairo_rectangle(cr, fromRight ? box.w - shown : 0, 0, shown, box.h);
            cairo_clip(cr);
            paintBox(cr, pic, insets, box.w, box.h);
            cairo_restore(cr);
        }
    } else if (type == "Panel" || type == "ScrollView") {
        if (node.HasMember("backgroundColor")) {
            const Value& c = node["backgroundColor"];
            cairo_set_source_rgba(cr, c[0].GetInt() / 255.0, c[1].GetInt() / 255.0, c[2].GetInt() / 255.0,
                                  num(node, "backgroundOpacity", 255) / 255);
            cairo_rectangle(cr, 0, 0, box.w, box.h);
            cairo_fill(cr);
        }
        if (cairo_surface_t* pic = picture("backgroundFrame")) paintBox(cr, pic, insets, box.w, box.h);
    } else if (type == "Text" || type == "BitmapText") {
        TextStyle style = styleOf(node);
        setFont(cr, style.size);
        auto all = lines(str(node, "text"));
        std::string align = str(node, "hAlign");
        for (size_t i = 0; i < all.size(); ++i) {
            cairo_text_extents_t ext;
            cairo_text_extents(cr, all[i].c_str(), &ext);
            // Any alignment other than left or right, including none, is centred.
            double x = align == "left"    ? 0
                       : align == "right" ? box.w - ext.x_advance
                                          : (box.w - ext.x_advance) / 2;
            // Centres the block of lines on the middle of the box. With a box height of 100, size
            // 20 and two lines, the tops are at 50 + 24 = 74 and at 50, and the baselines 18 below
            // them at 56 and 32.
            double lineTop = box.h / 2 + style.size * 0.6 * all.size() - style.size * 1.2 * i;
            cairo_save(cr);
            cairo_translate(cr, x, lineTop - style.size * 0.9);
            // Turns y downwards for the letters, which would stand on their heads in y-up space.
            cairo_scale(cr, 1, -1);
            cairo_move_to(cr, 0, 0);
            cairo_text_path(cr, all[i].c_str());
            if (style.outline > 0) {
                cairo_set_source_rgb(cr, style.stroke[0], style.stroke[1], style.stroke[2]);
                // A stroke lies half on each side of the path. It is drawn at double width before
                // the fill, which then covers the inner half. The preserve call keeps the path for
                // that fill.
                cairo_set_line_width(cr, style.outline * 2);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(cr);
            }
            cairo_set_source_rgb(cr, style.fill[0], style.fill[1], style.fill[2]);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

void LayoutPreview::drawNode(Pass& pass, const Value& input, const std::string& path, int depth) {
    // The depth limit ends the recursion when layouts nest themselves.
    if (depth > 16 || !input.IsObject()) return;
    const Value* node = &input;
    rapidjson::Document merged; // a Nested node: the other file's root with this node's members on top
    if (str(input, "type") == "Nested") {
        const rapidjson::Document* inner = load(str(input, "file"));
        if (!inner) return;
        // A deep copy, so the cached document stays unchanged for other nodes and later frames.
        merged.CopyFrom((*inner)["root"], merged.GetAllocator());
        for (auto it = input.MemberBegin(); it != input.MemberEnd(); ++it) {
            std::string key = it->name.GetString();
            // The root's own type is kept, so the node is painted as what the other file holds.
            // The playback members are dropped: tracks come from the outer layout's timeline
            // alone.
            if (key == "type" || key == "file" || key == "autoPlay" || key == "loop" || key == "animation")
                continue;
            // AddMember doesn't replace an existing member, so the old one is removed first. A
            // children member on the nesting node therefore replaces those of the root.
            merged.RemoveMember(key.c_str());
            merged.AddMember(Value(key.c_str(), merged.GetAllocator()),
                             Value(it->value, merged.GetAllocator()), merged.GetAllocator());
        }
        node = &merged;
    }
    auto prop = [&](const char* key) {
        // A track value wins over the written member. The root has an empty path and is never
        // animated.
        const Value* v = path.empty() ? nullptr : animated(pass, path, key);
        return v ? v : member(*node, key);
    };
    const Value* visible = prop("visible");
    // Leaves before anything is painted, so the children of a hidden node are hidden too.
    if (visible && visible->IsBool() && !visible->GetBool()) return;
    bool container =
        str(*node, "type") == "Node" || str(*node, "type") == "Panel" || str(*node, "type") == "ScrollView";
    auto [px, py] = pair(prop("position"), {0, 0});
    // Containers are placed by their lower left corner unless they say otherwise, other nodes by
    // their centre.
    auto [ax, ay] = pair(prop("anchor"), container ? std::pair{0.0, 0.0} : std::pair{0.5, 0.5});
    auto [sx, sy] = pair(prop("scale"), {1, 1});
    const Value* rot = prop("rotation");
    const Value* alpha = prop("opacity");
    double opacity = alpha && alpha->IsNumber() ? alpha->GetDouble() / 255 : 1;

    rapidjson::Document framed; // a frame track changes the picture
    if (const Value* f = path.empty() ? nullptr : animated(pass, path, "frame")) {
        // The picture is swapped in a copy and before the node is measured, since its size may
        // come from the new picture. The node must already have a frame member for the track to
        // replace.
        framed.CopyFrom(*node, framed.GetAllocator());
        framed["frame"].SetString(f->GetString(), framed.GetAllocator());
        node = &framed;
    }

    cairo_t* cr = pass.cr;
    cairo_save(cr);
    cairo_translate(cr, px, py);
    // Layout angles are degrees clockwise, while a positive cairo angle turns counterclockwise in
    // y-up space, hence the minus.
    if (rot && rot->IsNumber()) cairo_rotate(cr, -rot->GetDouble() * M_PI / 180);
    cairo_scale(cr, sx, sy);
    Box box = contentSize(cr, *node);
    // The anchor shift comes last, so the node turns and scales about its anchor: a box of 100 by
    // 40 with anchor 0.5 moves by (-50, -20). Child positions then count from the lower left
    // corner of this box.
    cairo_translate(cr, -ax * box.w, -ay * box.h);
    // Opacity, tint and additive blending apply to the node with its children, as in the engine:
    // the node is drawn into a group that is then tinted and put down with its own operator.
    const Value* tint = prop("color");
    // A white tint would change nothing, so it doesn't cause a group.
    bool tinted =
        tint && tint->IsArray() && tint->Size() == 3 &&
        !((*tint)[0].GetDouble() >= 255 && (*tint)[1].GetDouble() >= 255 && (*tint)[2].GetDouble() >= 255);
    bool additive = str(*node, "blend") == "additive";
    // With a group, overlapping parts fade as one picture instead of showing through each other.
    // Plain nodes are painted directly, without the extra surface.
    bool grouped = opacity < 1 || tinted || additive;
    if (grouped) cairo_push_group(cr);
    drawContent(cr, *node, box);
    if (node->HasMember("children")) {
        std::vector<const Value*> kids;
        for (const auto& c : (*node)["children"].GetArray())
            kids.push_back(&c);
        // A stable sort keeps the file order among children with the same zOrder, so later ones
        // lie on top.
        std::stable_sort(kids.begin(), kids.end(), [](const Value* a, const Value* b) {
            return num(*a, "zOrder", 0) < num(*b, "zOrder", 0);
        });
        for (const Value* c : kids) {
            std::string name = str(*c, "name");
            // Track paths leave out the root: a node "ok" inside the root's child "panel" is
            // "panel/ok".
            drawNode(pass, *c, path.empty() ? name : path + "/" + name, depth + 1);
        }
    }
    if (grouped) {
        // Popping a group hands over a pattern that must be destroyed here, on the tinted way as
        // well as the plain one.
        cairo_pattern_t* shown = cairo_pop_group(cr);
        if (tinted) {
            // Multiply the colours by the tint, then keep them only where the drawing was.
            cairo_pattern_t* drawn = shown;
            cairo_push_group(cr);
            cairo_set_source(cr, drawn);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
            cairo_set_source_rgb(cr, (*tint)[0].GetDouble() / 255, (*tint)[1].GetDouble() / 255,
                                 (*tint)[2].GetDouble() / 255);
            // Painting also colours the empty area around the drawing, which is why the mask below
            // is needed.
            cairo_paint(cr);
            cairo_pattern_t* multiplied = cairo_pop_group(cr);
            cairo_push_group(cr);
            cairo_set_source(cr, multiplied);
            // Uses the alpha of the untinted drawing, so soft edges keep their transparency.
            cairo_mask(cr, drawn);
            shown = cairo_pop_group(cr);
            cairo_pattern_destroy(multiplied);
            cairo_pattern_destroy(drawn);
        }
        // The operator stays set only until the cairo_restore below, so siblings are not affected.
        cairo_set_operator(cr, additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
        cairo_set_source(cr, shown);
        // Opacity is applied once, to the finished group with its children.
        cairo_paint_with_alpha(cr, opacity);
        cairo_pattern_destroy(shown);
    }
    cairo_restore(cr);
}

// Returns false, with nothing painted, when the layout cannot be loaded. The frame may lie between
// whole frames.
bool LayoutPreview::draw(cairo_t* cr, const std::string& layout, double frame) {
    const rapidjson::Document* doc = load(layout);
    if (!doc) return false;
    // A layout without a timeline gets a null pointer here, and animated() then leaves each node
    // as written.
    Pass pass{cr, doc->HasMember("timeline") ? &(*doc)["timeline"] : nullptr, frame, {}};
    pass.scratch.SetObject();
    drawNode(pass, (*doc)["root"], "", 0);
    return true;
}
