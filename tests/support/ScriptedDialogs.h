#pragma once

// The user's answers to a window's dialogs, given in advance: the flows' tests and both
// windows' tests script their hosts with this one. Each dialog takes the next answer of its
// queue and records how it was set up; a dialog that runs without an answer left fails the
// test and counts as cancelled.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/DialogHost.h"

namespace vorlith::test {

// `Host` is DialogHost or a window's host derived from it; `Shown` what a box is recorded as,
// made of its message and its detail line.
template <typename Host, typename Shown>
class ScriptedDialogs : public Host {
public:
    std::deque<std::optional<std::string>> OpenAnswers;
    std::deque<std::optional<std::string>> SaveAnswers;
    std::deque<std::optional<TColor>> ColorAnswers;
    std::deque<ChangesAnswer> ChangesAnswers;
    int ChangesAsked = 0;

    std::vector<FileDialogSetup> OpenRuns;
    std::vector<FileDialogSetup> SaveRuns;
    std::vector<TColor> ColorRuns;
    std::vector<Shown> Errors;
    std::vector<Shown> Notes;

    std::optional<std::string> RunOpenDialog(const FileDialogSetup& setup) override {
        OpenRuns.push_back(setup);
        OpenRunning();
        return Next(OpenAnswers, "open dialog");
    }
    std::optional<std::string> RunSaveDialog(const FileDialogSetup& setup) override {
        SaveRuns.push_back(setup);
        return Next(SaveAnswers, "save dialog");
    }
    std::optional<TColor> RunColorDialog(TColor initial) override {
        ColorRuns.push_back(initial);
        return Next(ColorAnswers, "colour dialog");
    }
    void ShowErrorBox(const std::string& message, const std::string& detail) override {
        Errors.push_back(Box(message, detail));
    }
    void ShowNoteBox(const std::string& message, const std::string& detail) override {
        Notes.push_back(Box(message, detail));
    }
    ChangesAnswer AskAboutChanges(const std::string&, const std::string&) override {
        ++ChangesAsked;
        if (ChangesAnswers.empty()) {
            ADD_FAILURE() << "asked about changes without an answer";
            return ChangesAnswer::Back;
        }
        const ChangesAnswer answer = ChangesAnswers.front();
        ChangesAnswers.pop_front();
        return answer;
    }

protected:
    // Called as an open dialog runs, after it was recorded.
    virtual void OpenRunning() {}

    // A box as recorded: its message and detail, the rest as the fixture's record starts.
    static Shown Box(const std::string& message, const std::string& detail) {
        Shown shown;
        shown.Message = message;
        shown.Detail = detail;
        return shown;
    }

private:
    template <typename T>
    static std::optional<T> Next(std::deque<std::optional<T>>& answers, const char* what) {
        if (answers.empty()) {
            ADD_FAILURE() << "the " << what << " ran without an answer";
            return std::nullopt;
        }
        std::optional<T> answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

}  // namespace vorlith::test
