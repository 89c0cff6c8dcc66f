// Entry of every GUI test executable: one QApplication for all tests, offscreen unless told
// otherwise, and a watchdog that fails a test instead of hanging on an unexpected modal window.

#include "test_locale.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace
{

// Closes any modal window that stays open for more than a few seconds and fails the test.
void StartModalWatchdog()
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5000);
    QObject::connect(timer, &QTimer::timeout, [] {
        static QWidget *seen = nullptr;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal == seen) {
            ADD_FAILURE() << "a modal window stayed open: " << modal->windowTitle().toStdString();
            modal->close();
            seen = nullptr;
            return;
        }
        seen = modal;
    });
    timer->start();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    FollowTestLocale();
    StartModalWatchdog();
    return RUN_ALL_TESTS();
}
