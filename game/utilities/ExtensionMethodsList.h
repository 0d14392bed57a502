#pragma once

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace OrvanePackages::Tech {

// Small list helpers. A list may be absent (null): every helper then logs why it did nothing.
// Refusals name the failing argument and leave the list unchanged.
struct ExtensionMethodsList {
    // Swaps each position i, in order, with a uniformly random position of the whole list.
    template <class T> static void Shuffle(std::vector<T>* _List) {
        if (!_List) {
            engine::Log::Error("Can't shuffle, the list is null");
            return;
        }
        const int32_t count = static_cast<int32_t>(_List->size());
        for (int32_t i = 0; i < count; ++i)
            std::swap((*_List)[static_cast<size_t>(i)],
                      (*_List)[static_cast<size_t>(engine::Random::Range(0, count))]);
    }

    template <class T> static void Swap(std::vector<T>* _List, int _FirstIndex, int _SecondIndex) {
        if (!_List) {
            engine::Log::Error("Can't swap indexes, the list is null");
            return;
        }
        const int count = static_cast<int>(_List->size());
        if (!InRange(_FirstIndex, count) || !InRange(_SecondIndex, count)) {
            engine::Log::Error("Can't swap indexes, the list is out of range : ",
                               Largest({_FirstIndex, _SecondIndex}), " > ", count);
            return;
        }
        std::swap((*_List)[static_cast<size_t>(_FirstIndex)],
                  (*_List)[static_cast<size_t>(_SecondIndex)]);
    }

    // Exchanges the contents of the ranges [_BaseFirstIndex, _BaseSecondIndex] and
    // [_DestFirstIndex, _DestSecondIndex] (both ends included; they may differ in length, and
    // must not overlap).
    template <class T>
    static void SwapRange(std::vector<T>* _List, int _BaseFirstIndex, int _BaseSecondIndex,
                          int _DestFirstIndex, int _DestSecondIndex) {
        if (!_List) {
            engine::Log::Error("Can't swap index range, the list is null");
            return;
        }
        const int count = static_cast<int>(_List->size());
        if (!InRange(_BaseFirstIndex, count) || !InRange(_BaseSecondIndex, count) ||
            !InRange(_DestFirstIndex, count) || !InRange(_DestSecondIndex, count)) {
            engine::Log::Error(
                "Can't swap index range, the list is out of range : ",
                Largest({_BaseFirstIndex, _BaseSecondIndex, _DestFirstIndex, _DestSecondIndex}),
                " > ", count);
            return;
        }
        if (_BaseSecondIndex < _BaseFirstIndex) {
            engine::Log::Error("Can't swap index range, _BaseSecondIndex ", _BaseSecondIndex,
                               " is below _BaseFirstIndex ", _BaseFirstIndex);
            return;
        }
        if (_DestSecondIndex < _DestFirstIndex) {
            engine::Log::Error("Can't swap index range, _DestSecondIndex ", _DestSecondIndex,
                               " is below _DestFirstIndex ", _DestFirstIndex);
            return;
        }
        int firstA = _BaseFirstIndex, lastA = _BaseSecondIndex;
        int firstB = _DestFirstIndex, lastB = _DestSecondIndex;
        if (firstB < firstA) {
            std::swap(firstA, firstB);
            std::swap(lastA, lastB);
        }
        if (lastA >= firstB) {
            engine::Log::Error("Can't swap index range, the ranges overlap");
            return;
        }
        // [A][middle][B] -> [B][middle][A]: one rotation of the whole span per part.
        auto begin = _List->begin();
        auto a = begin + firstA, aEnd = begin + lastA + 1;
        auto b = begin + firstB, bEnd = begin + lastB + 1;
        std::rotate(a, b, bEnd);                    // [B][A][middle]
        auto newA = a + (bEnd - b);                 // start of A after the rotation
        std::rotate(newA, newA + (aEnd - a), bEnd); // [B][middle][A]
    }

    // Rotates the list: +n moves the last n elements to the front, -n the first n to the end.
    template <class T> static void Shift(std::vector<T>* _List, int _Offset) {
        if (!_List) {
            engine::Log::Error("Can't shift, the list is null");
            return;
        }
        const int count = static_cast<int>(_List->size());
        if ((_Offset < 0 ? -static_cast<int64_t>(_Offset) : _Offset) >= count) {
            engine::Log::Error("Can't shift, the list does not have enough elements");
            return;
        }
        if (_Offset > 0)
            std::rotate(_List->begin(), _List->end() - _Offset, _List->end());
        else if (_Offset < 0)
            std::rotate(_List->begin(), _List->begin() - _Offset, _List->end());
    }

    // A uniformly random element; none for an absent or empty list.
    template <class T> static std::optional<T> GetRandomValue(const std::vector<T>* _List) {
        if (!_List || _List->empty()) return std::nullopt;
        return (*_List)[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int32_t>(_List->size())))];
    }

    // True when every element of `values` is in `source`.
    template <class T>
    static bool ContainsAll(const std::vector<T>& source, const std::vector<T>& values) {
        return std::all_of(values.begin(), values.end(), [&](const T& v) {
            return std::find(source.begin(), source.end(), v) != source.end();
        });
    }

private:
    static bool InRange(int index, int count) { return index >= 0 && index < count; }
    static int Largest(std::initializer_list<int> values) { return std::max(values); }
};

} // namespace OrvanePackages::Tech
