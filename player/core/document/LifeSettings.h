// The settings a presentation's life reads when it installs what opened or closes: whether the
// speed stays from one presentation to the next, and the normal speed it goes back to otherwise.
// Asked at each install, since the user may change both between opens. The program's read its
// settings and speed list (ProgramLifeSettings); a test hands a double.
#pragma once

class ILifeSettings {
public:
    // "Retain speed": the speed chosen stays for the next presentation.
    virtual bool RetainSpeed() = 0;
    // The normal speed of the speed list.
    virtual double NormalSpeed() = 0;

protected:
    ~ILifeSettings() = default;
};
