// Writes the page of the web edition with the main window's controls already in it, from the same
// control table the game builds them from: every control in its place, the pictures shown at the
// start with their sources, the labels with their German captions. The browser paints the board
// from this before the game's code has arrived; the game then takes the elements over by their ids.
// Usage: kugelwirr_prerender TEMPLATE OUTPUT (the template holds an empty <div id="Form1"></div>)
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "common/controltable.h"
#include "web/game/controls.h"
#include "web/pictures/names.h"

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string px(int value)
{
    return std::to_string(value) + "px";
}

// The inline style the game gives the element, so that nothing moves when it takes it over.
std::string placement(const ControlRect& r)
{
    return "left: " + px(r.x) + "; top: " + px(r.y) + "; width: " + px(r.width) + "; height: " + px(r.height) + ";";
}

std::string control(const ControlEntry& c)
{
    const std::string hidden = c.visible ? "" : " hidden";
    const std::string id = " id=\"" + escaped(c.name) + "\"";
    switch (c.kind) {
    case ControlKind::Picture: {
        std::string html = "<img" + id + " alt=\"\" draggable=\"false\" style=\"" + placement(c.geometry) + "\"";
        // A hidden picture gets its source from the game, in the page's language.
        if (c.picture && c.visible) {
            const std::string stem = pictureStem(c.picture);
            const PictureSources sources =
                pictureSources(stem, c.transparent, c.stretch ? c.geometry.width : 0, c.stretch ? c.geometry.height : 0);
            html += " srcset=\"" + escaped(sources.srcset) + "\" src=\"" + escaped(sources.src) + "\" data-picture=\"" +
                    escaped(stem) + "\"";
        }
        if (c.stretch)
            html += " data-stretch=\"1\"";
        return html + hidden + ">";
    }
    case ControlKind::Label: {
        const LabelLook& l = c.label;
        const std::string style = placement(c.geometry) + " font-size: " + px(l.pixelSize) + "; line-height: " +
                                  px(l.pixelSize + 2) + "; font-weight: " + (l.bold ? "bold" : "normal") +
                                  "; font-style: " + (l.italic ? "italic" : "normal") + "; color: " + cssColour(l.colour) +
                                  "; text-align: " + (l.centred ? "center" : "left") + ";";
        return "<div" + id + " class=\"label\" style=\"" + style + "\"" + hidden + ">" + escaped(l.text) + "</div>";
    }
    case ControlKind::Panel:
        return "<div" + id + " class=\"panel\" style=\"" + placement(c.geometry) + "\"" + hidden + ">";
    case ControlKind::Overlay:
        return "<div" + id + " style=\"" + placement(c.geometry) + "\"" + hidden + "></div>";
    case ControlKind::Display:
        // Drawn by the game from the digit strip.
        break;
    }
    return {};
}

std::string controls()
{
    std::string html;
    const char* openPanel = nullptr;
    for (const ControlEntry& c : mainWindowControls()) {
        // A panel's controls follow it in the table.
        if (openPanel && (!c.parent || std::string(c.parent) != openPanel)) {
            html += "</div>\n";
            openPanel = nullptr;
        }
        if (c.parent && (!openPanel || std::string(c.parent) != openPanel))
            throw std::runtime_error(std::string(c.name) + " does not follow its panel " + c.parent);
        const std::string element = control(c);
        if (element.empty())
            continue;
        html += (openPanel ? "  " : "") + element + (c.kind == ControlKind::Panel ? "" : "\n");
        if (c.kind == ControlKind::Panel) {
            html += "\n";
            openPanel = c.name;
        }
    }
    if (openPanel)
        html += "</div>\n";
    return html;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TEMPLATE OUTPUT\n", argv[0]);
        return 2;
    }
    try {
        std::string page = readFile(argv[1]);
        const std::string empty = "<div id=\"Form1\"></div>";
        const std::size_t at = page.find(empty);
        if (at == std::string::npos)
            throw std::runtime_error(std::string(argv[1]) + " holds no " + empty);
        page.replace(at, empty.size(), "<div id=\"Form1\">\n" + controls() + "</div>");
        writeFile(argv[2], page);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
