// Built from every object of the logic library and nothing of Qt Gui or Qt Widgets: it only
// links while the logic needs no windows. Running it does nothing.
int main()
{
    return 0;
}
