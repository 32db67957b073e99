// The records with which windows describe categories, rows and objects to the inspector.
#pragma once

#include "model/ObjectKind.h"
#include "platform/Messages.h"

#include <QString>

#include <array>
#include <cstdint>

// Fixed capacities of the inspector's tables.
constexpr int MaxKinds = 50;
constexpr int MaxMenuCommands = 20;
constexpr int MaxRows = 50;
constexpr int MaxItems = 50;

// A category of objects: its kinds and the commands of its menu.
struct PObject {
    platform::Handle OwnerWindow = platform::NullHandle; // menu commands go here while no object is current
    QString Caption;
    std::array<QString, MaxKinds> KindNames;
    std::int32_t KindCount = 0;
    std::array<QString, MaxMenuCommands> MenuCaptions;
    std::array<std::uint8_t, MaxMenuCommands> MenuNeedsObject{};
    std::int32_t MenuCount = 0;
    std::uint8_t FollowActivation = 0; // activation of one of its objects switches to the category
};

// The initial settings of one edit row.
struct EditProp {
    std::int32_t Category = 0;
    std::int32_t Kind = 0;
    std::int32_t Row = 0;
    std::int32_t Message = 0; // the row's own message; 0 = none
    QString Text;
    std::uint8_t AutoApply = 0;
    std::uint8_t EnterPosts = 0;
    std::uint8_t DblClickPosts = 0;
    std::uint8_t FreeText = 0;
    std::uint8_t LiveApply = 0;
    std::uint8_t EllipsisButton = 0;
    std::uint8_t ReadOnly = 0;
    std::uint8_t Disabled = 0;
    std::uint8_t Swatch = 0;    // a small square shows the colour the text names
    std::uint8_t TakesNone = 0; // the colour may be "none" (a fill the map shows through)
};

// The initial settings of one choice row. Items end at the first empty text after item 0.
struct ComboProp {
    std::int32_t Category = 0;
    std::int32_t Kind = 0;
    std::int32_t Row = 0;
    std::int32_t Message = 0;
    std::array<QString, MaxItems> Items;
    std::array<QString, MaxItems> BitmapFiles;
    std::array<std::int32_t, MaxItems> ItemData{};
    std::uint8_t ShowBitmaps = 0;
    std::uint8_t AutoApply = 0;
    std::uint8_t EnterPosts = 0;
    std::uint8_t CycleOnDrop = 0;
    std::uint8_t Disabled = 0;
};

// The text a map window writes into an edit row.
struct EditData {
    std::int32_t Category = 0;
    std::int32_t Kind = 0;
    std::int32_t Row = 0;
    QString Text;
};

// The object whose values a page shows: its window, and its id there (NoObject for what the window
// is itself, a map's plasmid).
struct ShownObject {
    platform::Handle Window = platform::NullHandle;
    ObjectId Id = NoObject;

    friend bool operator==(const ShownObject &, const ShownObject &) = default;
};

// A map window registered as an object of a category.
struct PPlugin {
    platform::Handle Handle = platform::NullHandle;
    QString Caption;
};
