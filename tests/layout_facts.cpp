// Prints the two windows' declared layouts for the picture checks, which compare screenshots of
// either runtime with them: one line a window, its labels and its icons, in twips and points.
// Each icon is written beside it as an XPM file into the folder given, so that the checks read
// the very pictures the program is built with.
//   layout_facts FOLDER
#include <cstdio>
#include <string>

#include "about/about_layout.h"
#include "mainwindow/form1_layout.h"

namespace {

using rudizer::ControlLayout;
using rudizer::WindowLayout;

bool WriteXpm(const std::string& path, const char* const* xpm) {
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4) {
        return false;
    }
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        return false;
    }
    std::fprintf(out, "/* XPM */\nstatic const char* icon[] = {\n");
    for (int i = 0; i < 1 + colours + height; ++i) {
        std::fprintf(out, "\"%s\"%s\n", xpm[i], i + 1 < 1 + colours + height ? "," : "};");
    }
    return std::fclose(out) == 0;
}

bool Print(const WindowLayout& w, const std::string& folder) {
    std::printf("window %s %d %d %s\n", std::string(w.name).c_str(), w.clientWidth, w.clientHeight,
                w.picture.empty() ? "-" : std::string(w.picture).c_str());
    for (const char* const* icon : {w.iconLarge, w.iconSmall}) {
        int size = 0;
        std::sscanf(icon[0], "%d", &size);
        const std::string path =
            folder + "/" + std::string(w.name) + "-" + std::to_string(size) + ".xpm";
        if (!WriteXpm(path, icon)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return false;
        }
        std::printf("icon %s %d %s\n", std::string(w.name).c_str(), size, path.c_str());
    }
    for (const ControlLayout& c : w.controls) {
        std::printf(
            "%s %s %s %d %d %d %d %s %g\n", c.kind == rudizer::Kind::Label ? "label" : "button",
            std::string(w.name).c_str(), std::string(c.name).c_str(), c.left, c.top, c.width,
            c.height, c.align == rudizer::Align::Centre ? "centre" : "left", c.font.points);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layout_facts FOLDER\n");
        return 2;
    }
    return Print(rudizer::form1::kWindow, argv[1]) && Print(rudizer::about::kWindow, argv[1]) ? 0
                                                                                              : 1;
}
