// The dialog that shows the five best results over the highscore picture.
#pragma once

#include <QDialog>

#include <array>

class Dialogs;
class QLabel;
class QToolButton;

class TForm5 : public QDialog {
    Q_OBJECT

public:
    // `dialogs` (not owned) reports a table that cannot be read.
    explicit TForm5(Dialogs& dialogs, QWidget* parent = nullptr);

protected:
    // Enter and Escape leave the dialog open: only "Schließen" closes it.
    void keyPressEvent(QKeyEvent* event) override;
    // Centres the whole window, frame included, once the platform has told its size.
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void SpeedButton1Click();
    void fitPoints(int row);

    Dialogs& dialogs_;
    QLabel* Image1 = nullptr;
    std::array<QLabel*, 5> rankLabels{};
    std::array<QLabel*, 5> nameLabels{};
    std::array<QLabel*, 5> pointLabels{};
    QToolButton* SpeedButton1 = nullptr;
};
