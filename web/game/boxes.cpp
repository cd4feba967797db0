// Boxes as <dialog> elements shown modally; their buttons' answers come through the event queue.
#include "web/game/boxes.h"

#include <functional>

#include "common/boxlayout.h"
#include "common/highscorerecord.h"
#include "shell/frontend.h"
#include "shell/highscoreentry.h"
#include "shell/readerwords.h"
#include "web/game/events.h"
#include "web/game/language.h"
#include "web/game/page.h"
#include "web/pictures/names.h"

namespace {

// How many UTF-16 units the UTF-8 text takes, as the page counts its caret.
std::size_t utf16Length(const std::string& text)
{
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::function<void(bool)>& boxWatcher()
{
    static std::function<void(bool)> watcher;
    return watcher;
}

val makeDialog(const std::string& id, const std::string& caption, const char* className)
{
    val dialog = makeElement("dialog", id, byId("dialogs"));
    dialog.set("className", std::string(className));
    dialog.call<void>("setAttribute", std::string("aria-label"), caption);
    val title = makeElement("div", "", dialog);
    title.set("className", std::string("caption"));
    setText(title, caption);
    return dialog;
}

val makeButton(val parent, const std::string& id, const std::string& caption, const std::string& answer)
{
    val button = makeElement("button", id, parent);
    button.set("type", std::string("button"));
    button.call<void>("setAttribute", std::string("data-answer"), answer);
    // "&Ja" answers Alt+J.
    const std::string key = appendAccelerated(button, caption);
    if (!key.empty())
        button.set("accessKey", key);
    return button;
}

// A flat speed button of the desktop's own dialogs: it answers a click or a tap, but it takes no
// keyboard focus, so neither Return nor Space presses it and it never shows a focus ring.
val makeSpeedButton(val parent, const std::string& id, const std::string& caption, int left, int top, int width,
                    int height)
{
    val button = makeElement("div", id, parent);
    button.set("className", std::string("speed"));
    button.call<void>("setAttribute", std::string("role"), std::string("button"));
    button.call<void>("setAttribute", std::string("data-answer"), std::string("ok"));
    setText(button, caption);
    placeAndSize(button, left, top, width, height);
    return button;
}

// The box's icon beside its text, as the desktop's message boxes show it: question, information
// or error, from the picture drawn for the screen's resolution.
val makeContent(val dialog, const char* icon)
{
    val content = makeElement("div", "", dialog);
    content.set("className", std::string("content"));
    val img = makeElement("img", "MessageBox-Icon", content);
    img.set("className", std::string("icon"));
    img.set("alt", std::string(""));
    img.set("width", 32);
    img.set("height", 32);
    const std::string file = std::string("boxicons/") + icon;
    img.set("srcset", file + ".png 1x, " + file + "@2x.png 2x");
    img.set("src", file + ".png");
    img.call<void>("setAttribute", std::string("data-icon"), std::string(icon));
    val texts = makeElement("div", "", content);
    texts.set("className", std::string("texts"));
    return texts;
}

// Shows the dialog modally and waits for an answer; everything else that arrives meanwhile is
// dropped, as the disabled main window drops it.
std::string awaitAnswer(val dialog, val focus, const std::function<void(const std::string&)>& edited = {})
{
    if (boxWatcher())
        boxWatcher()(true);
    dialog.call<void>("showModal");
    // The box stands in the middle of the game, scaled down only where the screen is smaller.
    val::module_property("kw").call<void>("placeBox", dialog);
    if (!focus.isUndefined())
        focus.call<void>("focus");
    for (;;) {
        PageEvent event = nextEvent(-1);
        if (event.kind == PageEvent::Kind::Edit && edited)
            edited(event.control);
        if (event.kind == PageEvent::Kind::Answer) {
            dialog.call<void>("close");
            dialog.call<void>("remove");
            if (boxWatcher())
                boxWatcher()(false);
            return event.text;
        }
    }
}

} // namespace

void watchBoxes(std::function<void(bool open)> watcher)
{
    boxWatcher() = std::move(watcher);
}

namespace {

// "&Ja" (the default; Return) and "&Nein" (Esc) under the question; true for "&Ja".
bool askYesNo(val dialog)
{
    val buttons = makeElement("div", "", dialog);
    buttons.set("className", std::string("buttons"));
    dialog.call<void>("setAttribute", std::string("data-enter"), std::string("yes"));
    dialog.call<void>("setAttribute", std::string("data-cancel"), std::string("no"));
    val yes = makeButton(buttons, "MessageBox-Ja", translate(boxTextScope, boxtext::yes), "yes");
    makeButton(buttons, "MessageBox-Nein", translate(boxTextScope, boxtext::no), "no");
    return awaitAnswer(dialog, yes) == "yes";
}

std::string messageBox(const std::string& caption, const std::string& text, const char* icon)
{
    const bool question = std::string(icon) == "question";
    val dialog = makeDialog("MessageBox", caption, "box message");
    val body = makeElement("p", "MessageBox-Text", makeContent(dialog, icon));
    setText(body, text);
    if (question)
        return askYesNo(dialog) ? "yes" : "no";
    val buttons = makeElement("div", "", dialog);
    buttons.set("className", std::string("buttons"));
    dialog.call<void>("setAttribute", std::string("data-enter"), std::string("ok"));
    dialog.call<void>("setAttribute", std::string("data-cancel"), std::string("ok"));
    val ok = makeButton(buttons, "MessageBox-OK", translate(boxTextScope, boxtext::ok), "ok");
    return awaitAnswer(dialog, ok);
}

val pictureIn(val parent, const std::string& id, const std::string& bitmap, const ControlRect& r)
{
    val img = makeElement("img", id, parent);
    img.set("alt", std::string(""));
    placeAndSize(img, r.x, r.y, r.width, r.height);
    showPicture(img, bitmap, false);
    return img;
}

val labelIn(val parent, const std::string& id, const std::string& text, const ControlRect& r, const char* className)
{
    val label = makeElement("div", id, parent);
    label.set("className", std::string(className));
    placeAndSize(label, r.x, r.y, r.width, r.height);
    setText(label, text);
    return label;
}

} // namespace

bool confirmBox(const std::string& text)
{
    return messageBox(translate(boxTextScope, boxtext::confirmCaption), text, "question") == "yes";
}

bool confirmRowsBox(const std::string& text, const std::array<HighscoreRow, 5>& rows, const std::string& question)
{
    val dialog = makeDialog("MessageBox", translate(boxTextScope, boxtext::confirmCaption), "box message");
    val texts = makeContent(dialog, "question");
    setText(makeElement("p", "MessageBox-Text", texts), text);
    val table = makeElement("table", "MessageBox-Rows", texts);
    for (int row = 0; row < 5; ++row) {
        const std::string n = std::to_string(row + 1);
        val line = makeElement("tr", "", table);
        setText(makeElement("td", "MessageBox-Place" + n, line), n + ".");
        setText(makeElement("td", "MessageBox-Name" + n, line), rows[row].name);
        val points = makeElement("td", "MessageBox-Points" + n, line);
        points.set("className", std::string("points"));
        setText(points, rows[row].points);
    }
    setText(makeElement("p", "MessageBox-Question", texts), question);
    return askYesNo(dialog);
}

void informBox(const std::string& text)
{
    messageBox(translate(boxTextScope, boxtext::informCaption), text, "information");
}

void errorBox(const std::string& text)
{
    messageBox(translate(boxTextScope, boxtext::errorCaption), text, "error");
}

std::string inputBox(const std::string& caption, const std::string& prompt, int maxLength)
{
    val dialog = makeDialog("InputBox", caption, "box input");
    dialog.call<void>("setAttribute", std::string("data-enter"), std::string("ok"));
    dialog.call<void>("setAttribute", std::string("data-cancel"), std::string("cancel"));
    val label = makeElement("label", "InputBox-Prompt", dialog);
    label.call<void>("setAttribute", std::string("for"), std::string("InputBox-Edit"));
    setText(label, prompt);
    val field = makeElement("input", "InputBox-Edit", dialog);
    field.set("type", std::string("text"));
    field.set("maxLength", maxLength);
    field.set("autocomplete", std::string("off"));
    val buttons = makeElement("div", "", dialog);
    buttons.set("className", std::string("buttons"));
    makeButton(buttons, "InputBox-OK", translate(boxTextScope, boxtext::ok), "ok");
    makeButton(buttons, "InputBox-Abbrechen", translate(boxTextScope, boxtext::cancel), "cancel");
    // The name field takes only the characters the table keeps, typed or pasted, so the question
    // shows the name that is stored; the caret stays behind what was typed.
    const auto keepName = [&field](const std::string&) {
        const std::string typed = field["value"].as<std::string>();
        const std::string kept = keepableHighscoreName(typed);
        if (kept == typed)
            return;
        const int caret = field["selectionEnd"].isNull() ? 0 : field["selectionEnd"].as<int>();
        // The caret counts UTF-16 units: so many of the typed text, then as many of the kept
        // text as were kept of them.
        const std::string before = cutUtf16(typed, static_cast<std::size_t>(caret));
        const int keptBefore = static_cast<int>(utf16Length(keepableHighscoreName(before)));
        field.set("value", kept);
        field.call<void>("setSelectionRange", keptBefore, keptBefore);
    };
    const std::string answer = awaitAnswer(dialog, field, keepName);
    return answer == "ok" ? keepableHighscoreName(field["value"].as<std::string>()) : std::string();
}

void programInfoBox()
{
    using namespace infobox;
    val dialog = makeDialog("TForm2", translate("TForm2", caption), "box form");
    val client = makeElement("div", "TForm2-Client", dialog);
    client.set("className", std::string("client"));
    placeAndSize(client, 0, 0, clientWidth, clientHeight);
    // Named as the desktop names it.
    pictureIn(client, "TForm2-Image1", programInfoPicture, Image1).set("alt", std::string("Kugelwirr"));
    // The size of the version's text in the box's font.
    labelIn(client, "TForm2-Label1", version, {Label1.x, Label1.y, 25, 13}, "version");
    val panel = makeElement("div", "TForm2-Panel1", client);
    panel.set("className", std::string("strip"));
    placeAndSize(panel, Panel1.x, Panel1.y, Panel1.width, Panel1.height);
    makeSpeedButton(panel, "TForm2-SpeedButton1", translate(boxTextScope, boxtext::ok), SpeedButton1.x, SpeedButton1.y,
                    SpeedButton1.width, SpeedButton1.height);
    awaitAnswer(dialog, val::undefined());
}

void highscoreBox(const std::array<HighscoreRow, 5>& rows)
{
    using namespace highscorebox;
    val dialog = makeDialog("TForm5", "Highscore", "box form");
    val client = makeElement("div", "TForm5-Client", dialog);
    client.set("className", std::string("client"));
    placeAndSize(client, 0, 0, clientSize, clientSize);
    const ReaderWords words(&translate);
    // The picture carries the table's heading.
    pictureIn(client, "TForm5-Image1", highscorePicture, Image1).set("alt", words.highscoreHeading());
    // A screen reader reads the rows as the desktop's reader does, "Platz 1", the name, "120
    // Punkte", from a table of their own; the labels over the picture are for the eye only.
    val readerRows = makeElement("table", "TForm5-Rows", client);
    readOnly(readerRows);
    // A table of data, not of layout; the picture before it has told the heading.
    readerRows.call<void>("setAttribute", std::string("role"), std::string("table"));
    for (int row = 0; row < 5; ++row) {
        const std::string n = std::to_string(row + 1);
        val line = makeElement("tr", "", readerRows);
        setText(makeElement("td", "", line), words.highscorePlace(row + 1));
        setText(makeElement("td", "", line), rows[row].name);
        setText(makeElement("td", "", line), words.highscorePoints(rows[row].points));
        val place = labelIn(client, "TForm5-Label" + n, n + ".", placeLabel(row), "row");
        val name = labelIn(client, "TForm5-n" + n, rows[row].name, nameLabel(row), "row");
        val points = labelIn(client, "TForm5-p" + n, rows[row].points, pointsLabel(row), "row points");
        for (val label : {place, name, points})
            label.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
        // The column ends at x = 320; a number wider than its 72 pixels (a sign and ten digits)
        // grows to the left instead of losing a digit.
        const ControlRect column = pointsLabel(row);
        val style = points["style"];
        style.set("left", std::string("auto"));
        style.set("right", std::to_string(clientSize - (column.x + column.width)) + "px");
        style.set("width", std::string("auto"));
        style.set("minWidth", std::to_string(column.width) + "px");
    }
    makeSpeedButton(client, "TForm5-SpeedButton1", translate("TForm5", closeCaption), SpeedButton1.x, SpeedButton1.y,
                    SpeedButton1.width, SpeedButton1.height);
    awaitAnswer(dialog, val::undefined());
}
