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
    };

    RecordingPlatform()
        : record_(std::make_shared<Record>()), real_(platform::CreateDesktopPlatform()) {}

    // Stays valid after the window that owns the platform is gone.
    std::shared_ptr<Record> record() const { return record_; }

    void MakeTopmost(QWidget*) override { record_->calls << QStringLiteral("MakeTopmost"); }
    bool WindowExists(qintptr handle) override { return real_->WindowExists(handle); }
    void FocusWindow(qintptr handle) override {
        record_->calls << QStringLiteral("FocusWindow");
        record_->focused = handle;
        ++record_->focusCount;
    }
    void SetBusyCursor(QWidget*, bool busy) override {
        record_->calls << (busy ? QStringLiteral("Busy") : QStringLiteral("NotBusy"));
        record_->busy = busy;
    }
    void Centre(QWidget*) override { record_->calls << QStringLiteral("Centre"); }
    bool AnotherInstanceRunning() override {
        record_->calls << QStringLiteral("AnotherInstanceRunning");
        return record_->anotherInstance;
    }

private:
    std::shared_ptr<Record> record_;
    std::unique_ptr<platform::Platform> real_;
};
