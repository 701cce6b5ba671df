// A loadable library without the registration exports, standing in for a
// broken control on the medium.
extern "C" int SetupTestNothingToRegister() { return 0; }
