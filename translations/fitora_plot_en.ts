<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>GraphViews</name>
    <message>
        <source>Графики табличной функции и ее аппроксимации</source>
        <translation>Plots of the table function and its approximation</translation>
    </message>
    <message>
        <source>Графики коэффициентов аппроксимации (спектр)</source>
        <translation>Plots of the approximation coefficients (spectrum)</translation>
    </message>
    <message>
        <source>График аппроксимирующего ряда с выбранным коэффициентами.</source>
        <translation>Plot of the approximating series with the selected coefficients.</translation>
    </message>
    <message>
        <source> Точки без подписей</source>
        <translation> Points without labels</translation>
    </message>
    <message>
        <source> Точки с нумерацией</source>
        <translation> Points with numbers</translation>
    </message>
    <message>
        <source> Точки с значением X</source>
        <translation> Points with X values</translation>
    </message>
    <message>
        <source> Точки с значением Y</source>
        <translation> Points with Y values</translation>
    </message>
    <message>
        <source>СОХРАНИТЬ КАК ...</source>
        <translation>SAVE AS ...</translation>
    </message>
    <message>
        <source>ФАЙЛ: %1<byte value="xd"/>
ИМЯ ФАЙЛА НЕ ЗАДАНО<byte value="xd"/>
ГРАФИК НЕ СОХРАНЕН</source>
        <translation>FILE: %1<byte value="xd"/>
NO FILE NAME GIVEN<byte value="xd"/>
THE PLOT WAS NOT SAVED</translation>
    </message>
    <message>
        <source>Graphics files (*.jpg)</source>
        <translation>JPEG files (*.jpg)</translation>
    </message>
    <message>
        <source>PNG files (*.png)</source>
        <translation>PNG files (*.png)</translation>
    </message>
    <message>
        <source>SVG files (*.svg)</source>
        <translation>SVG files (*.svg)</translation>
    </message>
</context>
<context>
    <name>ImageExportDialog</name>
    <message>
        <source>РАЗМЕР ИЗОБРАЖЕНИЯ %1 x %2 ТОЧЕК БОЛЬШЕ ДОПУСТИМОГО (%3 ТОЧЕК ПО СТОРОНЕ)<byte value="xd"/>
ГРАФИК НЕ СОХРАНЕН</source>
        <extracomment>%1 x %2 is the picture&apos;s size in pixels, %3 the largest side allowed.</extracomment>
        <translation>IMAGE SIZE %1 x %2 PIXELS EXCEEDS THE LIMIT (%3 PIXELS PER SIDE)<byte value="xd"/>
THE PLOT WAS NOT SAVED</translation>
    </message>
    <message>
        <source>ПАРАМЕТРЫ ИЗОБРАЖЕНИЯ</source>
        <translation>IMAGE SETTINGS</translation>
    </message>
    <message>
        <source>&amp;Как на экране (%1 x %2 точек)</source>
        <extracomment>%1 x %2 is the plot&apos;s size on the screen in pixels.</extracomment>
        <translation>A&amp;s on screen (%1 x %2 pixels)</translation>
    </message>
    <message>
        <source>В &amp;точках:</source>
        <translation>In &amp;pixels:</translation>
    </message>
    <message>
        <source>В &amp;сантиметрах:</source>
        <translation>In &amp;centimetres:</translation>
    </message>
    <message>
        <source>Ширина в точках</source>
        <translation>Width in pixels</translation>
    </message>
    <message>
        <source>Высота в точках</source>
        <translation>Height in pixels</translation>
    </message>
    <message>
        <source>Ширина в сантиметрах</source>
        <translation>Width in centimetres</translation>
    </message>
    <message>
        <source>Высота в сантиметрах</source>
        <translation>Height in centimetres</translation>
    </message>
    <message>
        <source>Разрешение, точек на дюйм</source>
        <translation>Resolution, dots per inch</translation>
    </message>
    <message>
        <source>&amp;Белый фон</source>
        <translation>&amp;White background</translation>
    </message>
    <message>
        <source>Подписи &amp;осей</source>
        <translation>A&amp;xis titles</translation>
    </message>
    <message>
        <source>&amp;Легенда</source>
        <translation>&amp;Legend</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>&amp;Разрешение, точек на дюйм:</source>
        <translation>&amp;Resolution, dots per inch:</translation>
    </message>
</context>
<context>
    <name>ImageFile</name>
    <message>
        <source>пустое изображение</source>
        <translation>empty image</translation>
    </message>
</context>
<context>
    <name>PlotCanvas</name>
    <message>
        <source>Рамка графика</source>
        <translation>Plot frame</translation>
    </message>
    <message>
        <source>Цвет последнего графика</source>
        <translation>Colour of the last plot</translation>
    </message>
    <message>
        <source>Панель GraphXYv1 для отображения табличных функций</source>
        <translation>GraphXYv1 panel for showing table functions</translation>
    </message>
    <message>
        <source>TGraphXY : Массив функции не задан</source>
        <translation>TGraphXY : The function array is not set</translation>
    </message>
    <message>
        <source>TGraphXY : По одной из осей нулевой масштаб</source>
        <translation>TGraphXY : Zero scale on one of the axes</translation>
    </message>
    <message>
        <source>TGraphXY : Неправильные масштабы по осям</source>
        <translation>TGraphXY : Invalid axis scales</translation>
    </message>
    <message>
        <source>TGraphXY : Чило точек функции меньше двух</source>
        <translation>TGraphXY : The function has fewer than two points</translation>
    </message>
    <message>
        <source>TGraphXY : не могу прорисовать график</source>
        <translation>TGraphXY : cannot draw the plot</translation>
    </message>
    <message>
        <source>TGraphXY.SubscriptPointXY : Вначале следует установить масштаб</source>
        <translation>TGraphXY.SubscriptPointXY : The scale must be set first</translation>
    </message>
    <message>
        <source>TGraphXY.PaintPointXY : Вначале следует установить масштаб</source>
        <translation>TGraphXY.PaintPointXY : The scale must be set first</translation>
    </message>
    <message>
        <source>%1  ( X = %2; Y = %3 )</source>
        <extracomment>%1 is the plot&apos;s title, %2 and %3 the point&apos;s X and Y under the cursor.</extracomment>
        <translation>%1  ( X = %2; Y = %3 )</translation>
    </message>
    <message>
        <source>TGraphXY : Функция с неправильным диапазоном по X</source>
        <translation>TGraphXY : Function with an invalid X range</translation>
    </message>
    <message>
        <source>GraphXY : Не могу вычислить масштаб для оси X</source>
        <translation>GraphXY : Cannot compute the scale of the X axis</translation>
    </message>
    <message>
        <source>GraphXY : Не могу вычислить масштаб для оси Y</source>
        <translation>GraphXY : Cannot compute the scale of the Y axis</translation>
    </message>
    <message>
        <source>TGraphXY : X-Min должно быть строго меньше X-Max!</source>
        <translation>TGraphXY : X-Min must be strictly less than X-Max!</translation>
    </message>
    <message>
        <source>TGraphXY : Функция с нулевым размером диапазона X</source>
        <translation>TGraphXY : Function with an X range of zero size</translation>
    </message>
    <message>
        <source>TGraphXY : Функция с нулевым диапазоном по X</source>
        <translation>TGraphXY : Function with a zero X range</translation>
    </message>
    <message>
        <source>TGraphXY : Функция с нулевым диапазоном по Y</source>
        <translation>TGraphXY : Function with a zero Y range</translation>
    </message>
</context>
</TS>
