// Stands in for the font or colour dialog while a test runs: answers a set value, or cancels, and
// keeps what each opening was seeded with.
#pragma once

#include "map/Unit2.h"

#include <functional>
#include <optional>
#include <vector>

template <typename Value, auto SetRunner>
class DialogStub {
public:
    DialogStub()
        : m_previous(SetRunner([this](const Value &initial, QWidget *) {
              seeds.push_back(initial);
              return answer;
          }))
    {
    }
    ~DialogStub() { SetRunner(std::move(m_previous)); }
    DialogStub(const DialogStub &) = delete;
    DialogStub &operator=(const DialogStub &) = delete;

    std::optional<Value> answer;
    std::vector<Value> seeds;

private:
    std::function<std::optional<Value>(const Value &, QWidget *)> m_previous;
};

using FontDialogStub = DialogStub<QFont, &TForm2::SetFontDialogRunner>;
using ColorDialogStub = DialogStub<QColor, &TForm2::SetColorDialogRunner>;
