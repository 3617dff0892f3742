<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CmpareMode</name>
    <message>
        <source>File Compare Finished !</source>
        <translation>文件对比完成！</translation>
    </message>
    <message>
        <source>BigFile Compare, left linenum %1 , right lineNum %2, Please Waiting !</source>
        <translation>大文件对比，左边行数 %1，右边行数 %2，请等待！</translation>
    </message>
    <message>
        <source>Can not read file %1 !</source>
        <translation>无法读取文件 %1 ！</translation>
    </message>
    <message>
        <source>Error : Max Bin File Size is 10M ! Exceeding file size !</source>
        <translation>错误：二进制文件最大为 10M ！文件大小超出！</translation>
    </message>
    <message>
        <source>Compare range error: start positions must not be negative and lengths at least 1 !</source>
        <translation>对比范围错误：起始位置不能为负数，长度至少为 1 ！</translation>
    </message>
    <message>
        <source>File Start Pos Exceeding File Size !</source>
        <translation>文件起始位置超出文件大小！</translation>
    </message>
</context>
<context>
    <name>CompareDirs</name>
    <message>
        <source>Dir compare is not available yet</source>
        <translation>目录对比尚不可用</translation>
    </message>
</context>
<context>
    <name>CompareHexWin</name>
    <message>
        <source>Bin compare is not available yet</source>
        <translation>二进制对比尚不可用</translation>
    </message>
</context>
<context>
    <name>HexByteWriter</name>
    <message>
        <source>%1 ended before its last byte was read</source>
        <translation>%1 在读到最后一个字节之前就结束了</translation>
    </message>
</context>
<context>
    <name>LcsLine</name>
    <message>
        <source>Compare loop %1 times, %2 times left ...</source>
        <translation>对比循环 %1 次，剩余 %2 次 ...</translation>
    </message>
    <message>
        <source>left Big Step %1, dealed %2 Step, compute %3 step, total %4 steps ...</source>
        <translation>剩余大步 %1，已处理 %2 步，计算第 %3 步，共 %4 步 ...</translation>
    </message>
</context>
<context>
    <name>QsciDisplayWindow</name>
    <message>
        <source>Not Find Next!</source>
        <translation>向后未找到！</translation>
    </message>
    <message>
        <source>Not Find Prev!</source>
        <translation>向前未找到！</translation>
    </message>
    <message>
        <source>Not Find</source>
        <translation>未找到</translation>
    </message>
    <message>
        <source>Save As ...</source>
        <translation>另存为 ...</translation>
    </message>
    <message>
        <source>Show File in Explorer</source>
        <translation>在文件管理器中显示文件</translation>
    </message>
    <message>
        <source>Find Text</source>
        <translation>查找文本</translation>
    </message>
    <message>
        <source>pull open</source>
        <translation>拉开</translation>
    </message>
    <message>
        <source>Copy (without formatting)</source>
        <translation>复制（不带格式）</translation>
    </message>
</context>
<context>
    <name>TextFind</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Find Prev</source>
        <translation>查找上一个</translation>
    </message>
    <message>
        <source>Find Text</source>
        <translation>查找文本</translation>
    </message>
    <message>
        <source>Find Options</source>
        <translation>查找选项</translation>
    </message>
    <message>
        <source>TextFind</source>
        <translation>文本查找</translation>
    </message>
</context>
</TS>
