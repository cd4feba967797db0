// The dialog that shows the five best results over the highscore picture.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QToolButton;

class TForm5 : public QDialog {
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

protected:
    // Enter and Escape leave the dialog open: only "Schließen" closes it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void SpeedButton1Click();

    QLabel* Image1 = nullptr;
    std::array<QLabel*, 5> rankLabels{};
    std::array<QLabel*, 5> nameLabels{};
    std::array<QLabel*, 5> pointLabels{};
    QToolButton* SpeedButton1 = nullptr;
};

// The dialog while it exists.
extern TForm5* Form5;
