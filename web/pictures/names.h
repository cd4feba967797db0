// The file names of the web edition's pictures and which of them a control shows, shared by the
// tool that writes them and the page that shows them.
#pragma once

#include <string>
#include <vector>

#include "common/controltable.h"

// The backgrounds of the program-info box and of the highscore dialog.
inline constexpr const char* programInfoPicture = "info.bmp";
inline constexpr const char* highscorePicture = "highscore.bmp";

// "board.bmp" -> "board"
inline std::string pictureStem(const std::string& bitmapName)
{
    const std::string base = bitmapName.substr(bitmapName.find_last_of('/') + 1);
    return base.substr(0, base.rfind('.'));
}

// The PNG of the bitmap's pixels: keyed without the bottom-left pixel's colour; stretched to a
// control's size as the desktop stretches it (width and height 0: as it is).
inline std::string pictureFile(const std::string& stem, bool keyed, int width = 0, int height = 0)
{
    std::string name = stem;
    if (keyed)
        name += "-key";
    if (width > 0 && height > 0)
        name += "-" + std::to_string(width) + "x" + std::to_string(height);
    return name + ".png";
}

// The img element's sources for a picture: the PNG at a ratio of 1 and the finer one above 1.
struct PictureSources {
    std::string src;
    std::string srcset;
};
inline PictureSources pictureSources(const std::string& stem, bool keyed, int width = 0, int height = 0)
{
    const std::string single = "pictures/" + pictureFile(stem, keyed, width, height);
    return {single, single + " 1x, pictures/" + stem + "@2x.png 2x"};
}

// One form in which a control shows a bitmap at a ratio of 1.
struct ShownPicture {
    std::string stem;
    bool keyed = false;
    int width = 0;
    int height = 0;
};

// Every form in which a control of the page shows a bitmap: the main window's pictures as its
// table has them, the balls on the board with their samples' pictures keyed, the two dialogs'
// backgrounds. A picture in another language is shown in the same forms as the German one.
inline std::vector<ShownPicture> shownPictures()
{
    std::vector<ShownPicture> shown;
    for (const ControlEntry& c : mainWindowControls())
        if (c.picture)
            shown.push_back({pictureStem(c.picture), c.transparent, c.stretch ? c.geometry.width : 0,
                             c.stretch ? c.geometry.height : 0});
    for (const ControlEntry& c : mainWindowControls())
        if (c.picture && std::string(c.name).starts_with("bb"))
            shown.push_back({pictureStem(c.picture), true});
    shown.push_back({pictureStem(programInfoPicture)});
    shown.push_back({pictureStem(highscorePicture)});
    return shown;
}
