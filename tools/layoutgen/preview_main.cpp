// layoutpreview: draws the generated layouts for review, without the game.
//   layoutpreview ASSET_TREE OUT_DIR
// Writes one picture per screen and dialog (dialogs over the dimmed gameplay background), the level
// map with its controls, and contact sheets of the candy pictures and effects at three moments.
#include "LayoutPreview.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    Canvas(int w, int h)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface)) {}
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Design space (y up) over a pixel area: origin at (x, y + h) of the picture, scaled.
    void designSpace(double x, double y, double h, double scale) {
        cairo_identity_matrix(cr);
        cairo_translate(cr, x, y + h);
        cairo_scale(cr, scale, -scale);
    }
    bool save(const fs::path& file) {
        return cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    }
};

bool isScreen(const fs::path& tree, const std::string& name) {
    std::ifstream in(tree / name);
    std::string head(300, '\0');
    in.read(head.data(), head.size());
    return head.find("\"size\":[720,1280]") != std::string::npos;
}

void label(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_identity_matrix(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

std::string fileName(std::string layout) {
    std::replace(layout.begin(), layout.end(), '/', '_');
    return layout.substr(0, layout.size() - 4) + ".png";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: layoutpreview ASSET_TREE OUT_DIR\n");
        return 2;
    }
    fs::path tree = argv[1], out = argv[2];
    fs::create_directories(out);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    PreviewPictures pictures(tree);
    LayoutPreview preview(tree, pictures);

    std::vector<std::string> screens, pieces;
    for (const auto& entry : fs::recursive_directory_iterator(tree))
        if (entry.path().extension() == ".csb") {
            std::string name = entry.path().lexically_relative(tree).generic_string();
            (isScreen(tree, name) ? screens : pieces).push_back(name);
        }
    std::sort(screens.begin(), screens.end());
    std::sort(pieces.begin(), pieces.end());

    // Every screen once more, small, side by side on one sheet.
    const double small = 0.4;
    const int across = 4, tileW = int(720 * small), tileH = int(1280 * small) + 20;
    Canvas overview(tileW * across, tileH * int((screens.size() + across) / across));
    cairo_set_source_rgb(overview.cr, 0.16, 0.12, 0.24);
    cairo_paint(overview.cr);
    for (size_t i = 0; i < screens.size(); ++i) {
        const std::string& name = screens[i];
        Canvas canvas(720, 1280);
        canvas.designSpace(0, 0, 1280, 1);
        bool dialog = name.rfind("dialog/", 0) == 0 && name.find("Scene") == std::string::npos;
        if (dialog || name.rfind("effect/", 0) == 0) {
            preview.draw(canvas.cr, "dialog/GameScene.csb", 0);
            cairo_set_source_rgba(canvas.cr, 0, 0, 0, dialog ? 180 / 255.0 : 0);
            cairo_paint(canvas.cr);
        }
        // Effects are shown part-way through, when everything is on screen.
        preview.draw(canvas.cr, name, name.rfind("effect/", 0) == 0 ? preview.duration(name) * 0.3 : 0);
        canvas.save(out / fileName(name));
        double x = double(i % across) * tileW, y = double(i / across) * tileH;
        cairo_save(overview.cr);
        cairo_translate(overview.cr, x, y);
        cairo_scale(overview.cr, small, small);
        cairo_set_source_surface(overview.cr, canvas.surface, 0, 0);
        cairo_paint(overview.cr);
        cairo_restore(overview.cr);
        label(overview.cr, x + 4, y + tileH - 6, name);
    }
    overview.save(out / "screens.png");

    // The map as it opens: the start piece and the first road piece, with the map's controls on top.
    {
        Canvas canvas(720, 1280);
        canvas.designSpace(0, 0, 1280, 1);
        cairo_translate(canvas.cr, 0, -900);
        preview.draw(canvas.cr, "dialog/LevelSelectScene.csb", 0);
        cairo_translate(canvas.cr, 0, 900);
        preview.draw(canvas.cr, "dialog/LevelSelect.csb", 0);
        canvas.save(out / "map_screen.png");
    }

    // Pieces (candy pictures, board effects, parts of screens) at the start, a third and two thirds,
    // on pages of twenty.
    const int cell = 190, perRow = 2, columns = 3 * perRow, perPage = 20;
    for (size_t first = 0; first < pieces.size(); first += perPage) {
        size_t count = std::min<size_t>(perPage, pieces.size() - first);
        Canvas sheet(cell * columns, (cell + 20) * int((count + perRow - 1) / perRow));
        cairo_set_source_rgb(sheet.cr, 0.16, 0.12, 0.24);
        cairo_paint(sheet.cr);
        for (size_t i = 0; i < count; ++i) {
            const std::string& name = pieces[first + i];
            int row = int(i) / perRow, col = int(i) % perRow * 3;
            int last = preview.duration(name);
            for (int k = 0; k < 3; ++k) {
                double x = (col + k) * cell, y = row * (cell + 20);
                sheet.designSpace(x + cell / 2.0, y - cell / 2.0 + 10, cell, 1);
                cairo_rectangle(sheet.cr, -cell / 2.0, -cell / 2.0, cell, cell);
                cairo_clip(sheet.cr);
                preview.draw(sheet.cr, name, last * k / 3.0);
                cairo_reset_clip(sheet.cr);
                label(sheet.cr, x + 4, y + cell + 14,
                      k == 0 ? name : "frame " + std::to_string(last * k / 3));
            }
        }
        sheet.save(out / ("pieces_" + std::to_string(first / perPage + 1) + ".png"));
    }
    std::printf("layoutpreview: %zu screens and %zu pieces drawn into %s\n", screens.size(), pieces.size(),
                out.c_str());
    IMG_Quit();
    return 0;
}
