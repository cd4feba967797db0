// The main window: the board, the counters, the preview, the legend and the menu; it turns
// mouse and menu events into moves of the game and shows what the game reports.
#pragma once

#include <QMainWindow>
#include <QSize>

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "engine/game.h"
#include "highscore/tablelockwait.h"
#include "shell/appshell.h"

class BoardCursor;
class Dialogs;
class HelpViewer;
class MouseRouter;
class PictureBox;
class QAction;
class QLabel;
class QMenu;
class TDigitsPanel;
class TPanel;
class WavePlayer;
class HighscoreFileStorage;

// What the window gets from outside; tests hand in their own.
struct FormServices {
    RandomSource* random = nullptr;                  // default: clock-seeded
    WavePlayer* player = nullptr;                    // default: the player of the sound module
    Dialogs* dialogs = nullptr;                      // default: the real message and input boxes
    std::function<void(int ms)> pause;               // default: waits in the event loop
    std::function<void(QWidget* parent)> infoBox;    // default: opens the program-info box
    std::function<QSize()> screenSize;               // default: the primary screen's size
    std::function<void(int status)> exitProcess;     // default: ends the process at once
};

class TForm1 : public QMainWindow, public ShellGameView {
    Q_OBJECT
public:
    explicit TForm1(FormServices services = {});
    ~TForm1() override;

    // The start-up steps, then the window centred on the screen.
    void start();

    Game& game() { return game_; }
    HelpViewer& helpViewer() { return *help_; }
    MouseRouter& mouseRouter() { return *router_; }
    BoardCursor& boardCursor() { return *boardCursor_; }
    AppShell& shell() override { return *shell_; }

    // Menu commands.
    void Neu1Click();
    void Highscoreanzeigen1Click();
    void NeuesRtsel1Click();
    void Beenden1Click();
    void Soundeffekte1Click();
    void mnbcClick();
    void Hilfe2Click();
    void ber1Click();

    // Window and board events.
    void FormCreate();
    void FormActivate();
    void FormPaint();
    void FormMouseMove();
    void Label5MouseMove(int x, int y);
    void Label5MouseUp(MouseButton button);

    // What the game shows, plays and asks.
    void setball(int ball, int column, int row) override;
    void setpuzzle(int ball, int column, int row) override;
    void showStatus(StatusPicture picture) override;
    void showBudget(int ball, int value) override;
    void showLives(int value) override;
    void showScore(int value) override;
    void showMinus(bool visible) override;
    void repaintScoreAndBudget(int ball) override;
    void repaintWindow() override;
    void setPointer(PointerShape shape) override;
    void pause(int ms) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    // The keyboard's frame on the board, and what a screen reader is told about the controls.
    void buildKeyboardPlay();
    void describeControls();
    TDigitsPanel* budgetDisplay(int ball) const;
    // The window's side of the shell: its menu items, boxes, help viewer, sound and screen.
    class Ports;

    FormServices services_;
    std::unique_ptr<RandomSource> ownRandom_;
    std::unique_ptr<WavePlayer> ownPlayer_;
    std::unique_ptr<Dialogs> ownDialogs_;
    std::unique_ptr<HelpViewer> help_;
    Game game_;
    std::unique_ptr<Ports> ports_;
    std::unique_ptr<HighscoreFileStorage> storage_;
    std::unique_ptr<AppShell> shell_;
    std::map<MenuCommand, QAction*> items_;
    MouseRouter* router_ = nullptr;
    BoardCursor* boardCursor_ = nullptr;
    // What the status picture says, for a screen reader.
    QString statusText_;
    TableLockWait previousTableWait_;

public:
    // The controls, under their layout names (also their objectNames).
    QWidget* surface = nullptr;
    PictureBox* Image1 = nullptr;
    PictureBox* Image8 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QWidget* Label5 = nullptr;
    std::array<PictureBox*, 6> b{};  // b[1]..b[5]
    std::array<PictureBox*, 6> bb{}; // bb[1]..bb[5]
    std::array<PictureBox*, 6> p{};  // p[1]..p[5]
    // ledlabel[1] the score, ledlabel[2] the lives, ledlabel[3]..ledlabel[7] the budgets of balls 1..5.
    std::array<TDigitsPanel*, 8> ledlabel{};
    TPanel* Panel9 = nullptr;
    TPanel* Panel10 = nullptr;
    TPanel* Panel2 = nullptr;
    PictureBox* Image2 = nullptr;
    PictureBox* Image3 = nullptr;
    PictureBox* Image4 = nullptr;
    PictureBox* Image5 = nullptr;
    PictureBox* igf = nullptr;
    PictureBox* igg = nullptr;
    PictureBox* iggut = nullptr;
    std::array<PictureBox*, 8> arrows{}; // ho, lr, lh, l, ru, rr, r, rh

    QMenu* Spiel1 = nullptr;
    QMenu* Optionen1 = nullptr;
    QMenu* Hilfe1 = nullptr;
    QAction* Neu1 = nullptr;
    QAction* Highscoreanzeigen1 = nullptr;
    QAction* NeuesRtsel1 = nullptr;
    QAction* Beenden1 = nullptr;
    QAction* Soundeffekte1 = nullptr;
    QAction* mnbc = nullptr;
    QAction* Hilfe2 = nullptr;
    QAction* ber1 = nullptr;
};
