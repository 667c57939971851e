// Fixed-capacity texts. These are the only ways to fill a text buffer: both cut what does not
// fit and always terminate (capacity counts the terminator).
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

// Copies at most capacity - 1 characters of src (null counts as empty). Returns the length.
inline size_t CopyText(char* dst, size_t capacity, const char* src) {
    if (capacity == 0) return 0;
    size_t n = 0;
    if (src) {
        while (n + 1 < capacity && src[n] != '\0') ++n;
        memcpy(dst, src, n);
    }
    dst[n] = '\0';
    return n;
}

// Copies at most maxChars characters of src, and never more than fits.
inline size_t CopyTextPrefix(char* dst, size_t capacity, const char* src, size_t maxChars) {
    if (capacity == 0) return 0;
    if (maxChars + 1 < capacity) capacity = maxChars + 1;
    return CopyText(dst, capacity, src);
}

// vsnprintf that always terminates; returns the length written (not what would have been).
inline size_t FormatTextV(char* dst, size_t capacity, const char* format, va_list args) {
    if (capacity == 0) return 0;
    int n = vsnprintf(dst, capacity, format, args);
    if (n < 0) {
        dst[0] = '\0';
        return 0;
    }
    return static_cast<size_t>(n) < capacity ? static_cast<size_t>(n) : capacity - 1;
}

// snprintf that always terminates; returns the length written (not what would have been).
__attribute__((format(printf, 3, 4))) inline size_t FormatText(char* dst, size_t capacity,
                                                               const char* format, ...) {
    va_list args;
    va_start(args, format);
    size_t n = FormatTextV(dst, capacity, format, args);
    va_end(args);
    return n;
}

// Replaces every `from` in text by `to`, in place.
inline void ReplaceChar(char* text, char from, char to) {
    for (; *text; ++text)
        if (*text == from) *text = to;
}

inline char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

inline char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Equality ignoring the case of ASCII letters; null equals nothing.
inline bool EqualsIgnoreCase(const char* a, const char* b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b)
        if (AsciiLower(*a) != AsciiLower(*b)) return false;
    return *a == *b;
}

// True when text starts with prefix, ignoring the case of ASCII letters.
inline bool StartsWithIgnoreCase(const char* text, const char* prefix) {
    if (!text || !prefix) return false;
    for (; *prefix; ++text, ++prefix)
        if (*text == '\0' || AsciiLower(*text) != AsciiLower(*prefix)) return false;
    return true;
}
