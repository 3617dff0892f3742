#pragma once
// Icons of document tabs by state: modified, saved, read-only. The 32 pixel
// pair goes with the 48 pixel toolbar; the dark-skin twins share the images.

inline constexpr const char* TabNeedSave = ":/vellox/needsave.png";
inline constexpr const char* TabNeedSave32 = ":/vellox/needsave32.png";
inline constexpr const char* TabNoNeedSave = ":/vellox/noneedsave.png";
inline constexpr const char* TabNoNeedSave32 = ":/vellox/noneedsave32.png";
inline constexpr const char* TabReadOnlyFile = ":/vellox/readonly.png";

inline constexpr const char* TabNeedSaveDark = ":/vellox/needsave.png";
inline constexpr const char* TabNeedSaveDark32 = ":/vellox/needsave32.png";
inline constexpr const char* TabNoNeedSaveDark = ":/vellox/noneedsave.png";
inline constexpr const char* TabNoNeedSaveDark32 = ":/vellox/noneedsave32.png";
