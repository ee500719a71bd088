-- English texts of this mod, looked up as "<mod id>.<key>".

QUARN.i18n.add {
   greeting = "Hello from a new mod.",
}
