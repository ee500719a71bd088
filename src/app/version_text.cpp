namespace quarn
{
const char* program_name()
{
    return "Quarn vantor";
}
} // namespace quarn
