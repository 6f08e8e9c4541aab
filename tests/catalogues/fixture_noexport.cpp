// A shared module that is not a message catalogue: it exports something, but not getnmsg.
extern "C" __attribute__((visibility("default"))) int not_a_catalogue() { return 42; }
