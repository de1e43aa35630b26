#include <gtest/gtest.h>

#include <QCoreApplication>

// Core tests run inside a QCoreApplication so that timers and event processing work.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
