#pragma once

#include "platform/Platform.h"

#include <QStringList>
#include <memory>

// A window-system layer that records what the program asks of it. Whether a
// window exists is asked of the real layer, so that the host watch works
// against a real host; whether another instance runs is the test's to say.
class RecordingPlatform : public platform::Platform {
public:
    struct Record {
        QStringList calls;
        bool anotherInstance = false;
        bool busy = false;
        qintptr focused = 0;
        int focusCount = 0;
        std::optional<QRect> hostFrame; // where the host's window lies, if the test says
        qintptr keptAbove = 0;          // the window the program keeps itself above
    };

    RecordingPlatform()
        : record_(std::make_shared<Record>()), real_(platform::createDesktopPlatform()) {}

    // Stays valid after the window that owns the platform is gone.
    std::shared_ptr<Record> record() const { return record_; }

    void makeTopmost(QWidget*) override { record_->calls << QStringLiteral("makeTopmost"); }
    void keepAbove(QWidget*, qintptr handle) override {
        record_->calls << QStringLiteral("keepAbove");
        record_->keptAbove = handle;
    }
    std::optional<QRect> windowFrame(qintptr) override { return record_->hostFrame; }
    bool windowExists(qintptr handle) override { return real_->windowExists(handle); }
    void focusWindow(qintptr handle) override {
        record_->calls << QStringLiteral("focusWindow");
        record_->focused = handle;
        ++record_->focusCount;
    }
    void setBusyCursor(QWidget*, bool busy) override {
        record_->calls << (busy ? QStringLiteral("Busy") : QStringLiteral("NotBusy"));
        record_->busy = busy;
    }
    void centre(QWidget*) override { record_->calls << QStringLiteral("centre"); }
    bool anotherInstanceRunning() override {
        record_->calls << QStringLiteral("anotherInstanceRunning");
        return record_->anotherInstance;
    }

private:
    std::shared_ptr<Record> record_;
    std::unique_ptr<platform::Platform> real_;
};
