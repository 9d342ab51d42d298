// An intrusive doubly linked list through two link fields of the objects it holds: the world
// lists, the dynamic-object list, the mobile list and the contents of a container all use it.
// An object is a member exactly when it has a previous link or heads the list, so removing a
// non-member is a no-op.
#pragma once

template <class T, T* T::*Next, T* T::*Prev>
struct CObjectList {
    T* head = nullptr;
    T* tail = nullptr;

    bool Contains(const T* o) const { return o->*Prev != nullptr || head == o; }

    void PushFront(T* o) {
        o->*Prev = nullptr;
        o->*Next = head;
        if (head) {
            head->*Prev = o;
        } else {
            tail = o;
        }
        head = o;
    }

    void PushBack(T* o) {
        o->*Next = nullptr;
        o->*Prev = tail;
        if (tail) {
            tail->*Next = o;
        } else {
            head = o;
        }
        tail = o;
    }

    // Links o in front of `before`; at the tail when before is null.
    void InsertBefore(T* before, T* o) {
        if (!before) {
            PushBack(o);
            return;
        }
        if (before == head) {
            PushFront(o);
            return;
        }
        o->*Next = before;
        o->*Prev = before->*Prev;
        (before->*Prev)->*Next = o;
        before->*Prev = o;
    }

    void Remove(T* o) {
        if (!Contains(o)) {
            return;
        }
        if (o->*Prev) {
            (o->*Prev)->*Next = o->*Next;
        } else {
            head = o->*Next;
        }
        if (o->*Next) {
            (o->*Next)->*Prev = o->*Prev;
        } else {
            tail = o->*Prev;
        }
        o->*Next = nullptr;
        o->*Prev = nullptr;
    }
};
