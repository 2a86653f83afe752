#pragma once

#include "core/components/singleton_behaviour.h"

namespace tsr {

// A manager of which the first one created is the instance.
template <class T>
class ManagerBehaviour : public SingletonBehaviour<T> {
public:
    // Null while the scenes have none.
    static T* GetInstance() { return SingletonBehaviour<T>::Inst().Get(); }

protected:
    void OnCreate() override {
        if (!this->_inst) {
            this->_inst = static_cast<T*>(this);
        }
    }
};

}  // namespace tsr
